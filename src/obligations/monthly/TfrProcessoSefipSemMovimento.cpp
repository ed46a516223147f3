/*
 * Hands the companies without movement in a competence to a writer for the SEFIP program's
 * database and records the ones it exported. FormShow gets the writer from CriaEscritor and stops
 * the screen when there is none. A run checks the fields and the connection in
 * PodeIniciarProcesso, loads the rows in SelectProcesso and turns them into the writer's company
 * list in Processo. FimProcesso then adds the accountant as responsible party, waits for the SEFIP
 * program to close, exports and records. Retencao ties the type and tax fields together and
 * decides whether service takers go along.
 */
#include "obligations/monthly/TfrProcessoSefipSemMovimento.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "obligations/monthly/TConsultaSefip.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/sefip/TExportaSefipBanco.h"
#include "platform/paycontrols/sefip/TExportacaoSefipDBMGR.h"
#include "platform/paycontrols/sefip/TKPX_BASE_TSEFIPSMMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

namespace {

// Each part is trimmed before joining, so padding in a column does not widen the address, and the
// outer trim drops the space left by an empty first or last part. "RUA ", "DAS FLORES" and "" give
// "RUA DAS FLORES"; an empty middle part leaves two spaces.
std::string Endereco(const DbRows& r, size_t i, const char* a, const char* b, const char* c) {
    return std::string(Trim(std::string(Trim(r.At(i, a).AsString())) + " " + std::string(Trim(r.At(i, b).AsString())) + " " +
                            std::string(Trim(r.At(i, c).AsString()))));
}

// Code 0 and codes outside 1 to 5 count as osNao. Processo tests the same codes again for the RAT
// percentage, so a new code has to be considered in both places.
TOpcaoSimples Simples(int codigo) {
    switch (codigo) {
        case 1: return osSim;
        case 2: return osSimFatSuperior;
        case 3: return osNaoProdRuralPF;
        case 4: return osNaoLiminar;
        case 5: return osSimLiminar;
        default: return osNao;
    }
}

}  // namespace

TfrProcessoSefipSemMovimento::TfrProcessoSefipSemMovimento(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
    SetCaption("Exportação para ^Sefip - ausência de fato gerador (sem movimento)");
    lbCodEmp = Add<TLabel>("lbCodEmp");
    lbCodEmp->SetCaption("Empresa:");
    edCodEmp = Add<TEdit_Codigo_Search_VEK>("edCodEmp");
    edCodEmp->SetPesquisaEmpresas();
    edCodEmp->SetMultiSelecao(true);
    edCodEmp->SetAceitaVazio(true);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edReferencia = Add<TEdit_Date_Padrao_VEK>("edReferencia");
    edReferencia->SetTipo(TTipoData::tdCompetencia);
    edReferencia->OnExit = Method(this, &TfrProcessoSefipSemMovimento::edReferenciaExit);
    lbCodCont = Add<TLabel>("lbCodCont");
    lbCodCont->SetCaption("Contador responsável:");
    edCodCont = Add<TEdit_Codigo_Search_VEK>("edCodCont");
    edCodCont->SetPesquisa("KPX_BASE_TCONTADOR", "BDCODCONT", "BDNOMECONT");
    edCodCont->SetMaxLength(6);
    edCodCont->SetAceitaVazio(true);
    lbCodImp = Add<TLabel>("lbCodImp");
    lbCodImp->SetCaption("Imposto:");
    edCodImp = Add<TEdit_Codigo_Search_VEK>("edCodImp");
    edCodImp->SetPesquisa("VW_TIMPOSTO_SEFIP", "BDCODIMP", "BDDESCIMP");
    edCodImp->SetConsulta("TfrConsultaImpostos");
    edCodImp->SetAceitaVazio(true);
    edCodImp->OnExit = Method(this, &TfrProcessoSefipSemMovimento::edCodImpExit);
    lbTipo = Add<TLabel>("lbTipo");
    lbTipo->SetCaption("Tipo:");
    cbTipo = Add<TComboBox>("cbTipo");
    // The positions carry meaning: GetCompetencia, Filtro and cbTipoSelect test for 1 (13th
    // salary) and Retencao for 2 (retention), so a new item belongs at the end.
    for (const char* t : {"Mensal", "13º salário", "Tomador - exclusivo retenção"}) cbTipo->Items().Add(t);
    cbTipo->SetItemIndex(0);
    cbTipo->OnSelect = Method(this, &TfrProcessoSefipSemMovimento::cbTipoSelect);
    cbTipo->OnExit = Method(this, &TfrProcessoSefipSemMovimento::cbTipoExit);
    lbCodTom = Add<TLabel>("lbCodTom");
    lbCodTom->SetCaption("Centro de custo/tomador:");
    edCodTom = Add<TEdit_Codigo_Search_VEK>("edCodTom");
    edCodTom->SetPesquisa("KPX_BASE_TCUSTOM", "BDCODTPCC", "BDNOMETOM");
    edCodTom->SetMaxLength(10);
    edCodTom->SetMultiSelecao(true);
    edCodTom->SetAceitaVazio(true);
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetHint("Consulta");
    spConsulta->OnClick = Method(this, &TfrProcessoSefipSemMovimento::spConsultaClick);
}

// The companies already exported without movement, of the company typed.
void TfrProcessoSefipSemMovimento::spConsultaClick(TObject*) { TPackagesUtil::CarregaForm("TfrConsultaSefipSemMovimento", edCodEmp); }

TfrProcessoSefipSemMovimento::~TfrProcessoSefipSemMovimento() = default;

// The SEFIP program and its database exist only on Windows: no writer on this platform.
std::unique_ptr<TExportaSefipBanco> TfrProcessoSefipSemMovimento::CriaEscritor() { return nullptr; }

void TfrProcessoSefipSemMovimento::FormCreate() {
    TfrProcesso_Padrao_VEK::FormCreate();
    // The recorder is made once per form and used by each run in FimProcesso.
    FDAOSefipSM = std::make_unique<TKPX_BASE_TSEFIPSMMGR>(Servico<DbContext>());
    FLogEvent->GravarLog(true);
}

void TfrProcessoSefipSemMovimento::FormShow() {
    TfrProcesso_Padrao_VEK::FormShow();
    FSefipBanco = CriaEscritor();
    // The steps of a run use FSefipBanco without testing it, so the screen must not go on without
    // a writer.
    if (!FSefipBanco) {
        DlgInfOk(this, kInstalacao);
        Abort();
    }
    // Called by hand to bring the reference field and its caption in line with the current type;
    // the handler ignores its sender.
    cbTipoSelect(nullptr);
    HabilitaCampoTomador();
}

int TfrProcessoSefipSemMovimento::CodigoRecolhimento() const {
    // Without a tax the code is 0, which is neither 150 nor 155, so Retencao is false.
    return edCodImp->ValorInformado() ? TExportacaoSefipDBMGR::CodigoRecolhimento(Servico<DbContext>(), edCodImp->ValorInteger()) : 0;
}

// Both the collection code of the tax and the type must say retention: code 150 or 155 with the
// third type gives true, code 115 with the third type or code 150 with "Mensal" gives false.
bool TfrProcessoSefipSemMovimento::Retencao() const {
    const int codRec = CodigoRecolhimento();
    return (codRec == 150 || codRec == 155) && cbTipo->ItemIndex() == 2;
}

DbRows TfrProcessoSefipSemMovimento::Tomadores(int empresa) const {
    return TConsultaSefip::TomadoresRetencao(Servico<DbContext>(), empresa, GetCompetencia(), edCodTom->Selecao());
}

// SelectProcesso and FimProcesso both ask with this filter, so the companies to export and those
// reported as left out are judged by the same fields.
TConsultaSefip::FiltroEmpresas TfrProcessoSefipSemMovimento::Filtro() const {
    return {GetCompetencia(), cbTipo->ItemIndex() == 1, edCodEmp->Selecao()};
}

// The 13th salary is kept under month 12 of its year: 2023 gives 202312. The same number also
// stands for the monthly December, so callers pass the 13th salary flag beside it.
int TfrProcessoSefipSemMovimento::GetCompetencia() const {
    if (cbTipo->ItemIndex() == 1) return edReferencia->GetData_Ano() * 100 + 12;
    return edReferencia->GetData_AnoMesBD();
}

void TfrProcessoSefipSemMovimento::cbTipoSelect(TObject*) {
    const bool decimo = cbTipo->ItemIndex() == 1;
    // The 13th salary needs only a year, so the field changes its kind along with its caption.
    edReferencia->SetTipo(decimo ? TTipoData::tdAno : TTipoData::tdCompetencia);
    lbReferencia->SetCaption(decimo ? "Ano:" : "Referência:");
}

// Clearing the disabled field keeps an earlier choice of takers from remaining behind it.
// FimProcesso later reads the enabled state to choose the collection action.
void TfrProcessoSefipSemMovimento::HabilitaCampoTomador() {
    const bool habilita = Retencao();
    lbCodTom->SetEnabled(habilita);
    edCodTom->SetEnabled(habilita);
    if (!habilita) edCodTom->SetText("");
}

void TfrProcessoSefipSemMovimento::cbTipoExit(TObject*) {
    // The takers field must be switched first, since the next test decides by its state where the
    // focus goes.
    HabilitaCampoTomador();
    if (edCodTom->Enabled()) edCodTom->SetFocus();
    else if (edReferencia->CanFocus()) edReferencia->SetFocus();
}

void TfrProcessoSefipSemMovimento::edCodImpExit(TObject*) { HabilitaCampoTomador(); }

void TfrProcessoSefipSemMovimento::edReferenciaExit(TObject*) {
    const std::vector<int> empresas = edCodEmp->SelecaoCadastrada();
    // An accountant is proposed only for exactly one registered company with a competence, and one
    // already entered is never replaced.
    if (empresas.size() != 1 || GetCompetencia() == 0 || edCodCont->ValorInformado()) return;
    const int contador = TConsultaSefip::ContadorDaEmpresa(Servico<DbContext>(), empresas.front(), GetCompetencia());
    if (contador > 0) {
        edCodCont->SetText(std::to_string(contador));
        edCodCont->AtualizaDescricao();
    }
}

// Runs before the connection test and again in SelectProcesso, so the company list is filled on a
// cleared writer. The callbacks send the writer's messages to the inconsistency list, each with a
// prefix that tells which part of the data it concerns.
void TfrProcessoSefipSemMovimento::PreparaEscritor() {
    FSefipBanco->Clear();
    FSefipBanco->OnErro = [this](TTipoMsgErro, const std::string& texto) { Inconsistencias->Add_Erro(texto); };
    FSefipBanco->OnInconsResp = [this](const std::string& texto) { Inconsistencias->Add_Erro("[Responsável] " + texto); };
    FSefipBanco->OnInconsMov = [this](const std::string& texto) { Inconsistencias->Add_Erro("[Movimento] " + texto); };
    FSefipBanco->OnInconsEmp = [this](const std::string& texto) {
        // The writer names the company through the last one listed.
        const TSefipEmpresas* e = FSefipBanco->FListaEmpresa.empty() ? nullptr : &FSefipBanco->FListaEmpresa.back();
        Inconsistencias->Add_Erro("[Empresa] " + texto + ". Empresa: " + (e ? std::to_string(e->FCodEmp) + "-" + e->FRazaoSocial : ""));
    };
    FSefipBanco->CopiarArquivosSefip = true;
}

bool TfrProcessoSefipSemMovimento::PodeIniciarProcesso() {
    if (!TfrProcesso_Padrao_VEK::PodeIniciarProcesso()) return false;
    // Tested apart from the competence because the 13th salary form, year times 100 plus 12, can
    // never be 0 and so would not reveal an empty field.
    if (edReferencia->IsEmpty()) {
        DlgWarOk(this, "Competência deve ser informada!");
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        return false;
    }
    if (GetCompetencia() == 0) return false;
    if (!edCodCont->ValorInformado()) {
        DlgWarOk(this, "Código do contador responsável é obrigatório!");
        if (edCodCont->CanFocus()) edCodCont->SetFocus();
        return false;
    }
    // The list is emptied and the callbacks are connected before the connection test, so a failed
    // test shows its own messages and none of an earlier run.
    Inconsistencias->Clear();
    PreparaEscritor();
    if (!FSefipBanco->TestaConexao()) {
        if (edCodEmp->CanFocus()) edCodEmp->SetFocus();
        Inconsistencias->Execute();
        return false;
    }
    return true;
}

void TfrProcessoSefipSemMovimento::SelectProcesso() {
    Inconsistencias->Clear();
    // The accountant's companies only.
    empresas_ = TConsultaSefip::EmpresasSemMovimento(Servico<DbContext>(), Filtro());
    FStatus->SetTexto(0, "Processando empresas sem movimento...");
    // One step per row, so Processo has to advance the bar once for each company, including those
    // it skips.
    FStatus->SetMaximo(0, static_cast<int>(empresas_.rows.size()));
    PreparaEscritor();
    contador_ = TConsultaSefip::Contador(Servico<DbContext>(), static_cast<int>(edCodCont->ValorInteger()));
}

// Builds the writer's list in memory; nothing is exported until FimProcesso. An inactive company
// gets a notice instead of an entry, and under retention one without takers is passed over.
void TfrProcessoSefipSemMovimento::Processo() {
    for (size_t i = 0; i < empresas_.rows.size(); ++i) {
        if (Cancelado()) return;
        const DbRows& r = empresas_;
        const std::string codigo = std::to_string(r.At(i, "BDCODEMP").AsInt32());
        // The text TRUE marks an inactive company here, not an active one.
        if (r.At(i, "BDSITEMP").AsString() == "TRUE") {
            Inconsistencias->Add_Informativo("[Empresa] Empresa inativa. Empresa: " + codigo + "-" + r.At(i, "BDNOMREDUZEMP").AsString());
        } else {
            // Stays empty outside retention, so the loop over the takers below then adds nothing.
            DbRows tomadores;
            if (Retencao()) {
                // retention on services: a company without takers in the competence has nothing to declare
                tomadores = Tomadores(r.At(i, "BDCODEMP").AsInt32());
                if (tomadores.rows.empty()) {
                    // The continue jumps over the step at the end of the loop, so the bar is
                    // advanced here.
                    FStatus->Incrementa(0);
                    continue;
                }
            }
            TSefipEmpresas e;
            e.FCodEmp = r.At(i, "BDCODEMP").AsInt32();
            e.FRazaoSocial = r.At(i, "BDNOMREDUZEMP").AsString();
            e.FCodGPS = r.At(i, "BDCODFPAS").AsInt32();
            e.FCEP = r.At(i, "BDCEPEMP").AsString();
            e.FCidade = r.At(i, "BDNOMCID").AsString();
            e.FBairro = r.At(i, "BDBAIEMP").AsString();
            e.FEndereco = Endereco(r, i, "BDLOGREMP", "BDENDEMP", "BDNUMEMP");
            e.FUF = r.At(i, "BDSIGLAUF").AsString();
            e.FDDD = r.At(i, "BDDDDEMP").AsString();
            e.FTelefone = r.At(i, "BDFONEEMP").AsString();
            e.FNumeroDoc = r.At(i, "BDCNPJEMP").AsString();
            e.FCNAE = r.At(i, "BDCODCNAE").AsInt32();
            e.FFAPEstab.FCNAEPrepond = e.FCNAE;
            e.SetPercFAP(r.At(i, "BDFAP").AsCurrency());
            const int simples = r.At(i, "BDSIMPLESGPS").AsInt32();
            // Codes 1, 2 and 5, the three that Simples maps to an osSim value, carry no RAT
            // percentage. With a rate of 2.00 in BDTAXACNAE, code 1 gives 0 and code 3 keeps 2.00.
            e.FMovimento.FPercRAT = (simples == 1 || simples == 2 || simples == 5) ? Currency::Zero() : r.At(i, "BDTAXACNAE").AsCurrency();
            e.FMovimento.FOutrasEnt = 0;
            e.FMovimento.FSimples = Simples(simples);
            // Only collection code 150 sets this payment code; under 155 the field keeps its
            // default.
            if (Retencao() && CodigoRecolhimento() == 150) e.FCodPagamento = 2100;
            for (size_t k = 0; k < tomadores.rows.size(); ++k) {
                TSefipTomadores tom;
                tom.FCodTom = tomadores.At(k, "BDCODTPCC").AsInt64();
                tom.FRazaoSocial = tomadores.At(k, "BDNOMETOM").AsString();
                tom.FCEP = tomadores.At(k, "BDCEPTOM").AsString();
                tom.FCidade = tomadores.At(k, "BDNOMCID").AsString();
                tom.FBairro = tomadores.At(k, "BDBAITOM").AsString();
                tom.FEndereco = Endereco(tomadores, k, "BDLOGRTOM", "BDENDTOM", "BDNUMCTOM");
                tom.FUF = tomadores.At(k, "BDSIGLAUF").AsString();
                tom.FDDD = tomadores.At(k, "BDDDDTOM").AsString();
                tom.FTelefone = tomadores.At(k, "BDFONETOM").AsString();
                tom.FNumeroDoc = tomadores.At(k, "BDCNPJTOM").AsString();
                // The retained amount of the taker's invoices, flagged by FInfRet as informed.
                tom.FValRet = tomadores.At(k, "BDVALDESCNF").AsCurrency();
                tom.FInfRet = true;
                e.FListaTomador.push_back(std::move(tom));
            }
            // The entry is moved into the list, so e must not be used after this; each row builds
            // a new one.
            FSefipBanco->FListaEmpresa.push_back(std::move(e));
        }
        FStatus->Incrementa(0);
        FStatus->Update();
    }
}

// Reads the process names that Linux keeps in /proc/<pid>/comm. Entries without such a file, or
// processes that end before it is opened, fail the read and are passed over. The kernel cuts these
// names at 15 characters, which the 9 of "sefip.exe" do not reach.
bool TfrProcessoSefipSemMovimento::SefipEmExecucao() {
    namespace fs = std::filesystem;
    // With the error code, a /proc that cannot be opened gives an empty walk and the answer false
    // instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        std::ifstream comm(e.path() / "comm");
        std::string nome;
        if (std::getline(comm, nome) && ToLower(nome) == "sefip.exe") return true;
    }
    return false;
}

void TfrProcessoSefipSemMovimento::FimProcesso() {
    std::string mensagem;
    std::string codigos;
    // Taken before the wait below, which processes messages, so the competence recorded is the one
    // given to the writer.
    const int comp = GetCompetencia();
    const bool decimo = cbTipo->ItemIndex() == 1;
    // Without the accountant's row or without a listed company nothing is exported; mensagem stays
    // empty and the closing dialog says so.
    if (!contador_.rows.empty() && !FSefipBanco->FListaEmpresa.empty()) {
        TSefipResponsavel& resp = FSefipBanco->FResponsavel;
        resp.FRazaoSocial = contador_.At(0, "BDNOMESC").AsString();
        resp.FCEP = contador_.At(0, "BDCEPESC").AsString();
        resp.FCidade = contador_.At(0, "BDNOMCID").AsString();
        resp.FBairro = contador_.At(0, "BDBAIESC").AsString();
        resp.FEndereco = Endereco(contador_, 0, "BDLOGRESC", "BDENDESC", "BDNUMESC");
        resp.FUF = contador_.At(0, "BDSIGLAUF").AsString();
        resp.FDDD = contador_.At(0, "BDDDDESC").AsString();
        resp.FTelefone = contador_.At(0, "BDFONEESC").AsString();
        resp.FNumeroDoc = contador_.At(0, "BDCNPJESC").AsString();
        resp.FContato = {contador_.At(0, "BDCPFCONT").AsString(), contador_.At(0, "BDNOMECONT").AsString(),
                         contador_.At(0, "BDEMAILESC").AsString()};
        // For the 13th salary 202312 / 100 gives 2023 and the text "13/2023"; otherwise the
        // competence goes as it stands in the field.
        FSefipBanco->FMovimentavao.FCompetencia = decimo ? "13/" + std::to_string(comp / 100) : edReferencia->Text();
        // Retention uses the tax's own code, 150 or 155; all other exports go under 115, whatever
        // tax was chosen.
        FSefipBanco->FMovimentavao.FCodRecolhimento = Retencao() ? CodigoRecolhimento() : 115;
        FSefipBanco->FMovimentavao.SetAcaoRecolhimento(edCodTom->Enabled() ? arNormal : arSemMovimento);
        // The SEFIP program must be closed: looked for while the screen keeps answering, for a bounded time.
        using namespace std::chrono;
        // A steady clock keeps the limits right even if the system time is changed during the
        // wait.
        const auto inicio = steady_clock::now();
        bool aberta = true;
        while (true) {
            aberta = FSefipAberta && FSefipAberta();
            const auto decorrido = duration_cast<milliseconds>(steady_clock::now() - inicio).count();
            // With 3000 and 60000 ms, a program already closed still costs 3 seconds, one closed
            // after 10 seconds ends the wait at about that time, and one left open ends it at 60
            // seconds with aberta still true.
            if ((!aberta && decorrido >= FEsperaMinimaMs) || decorrido >= FEsperaMaximaMs) break;
            if (TApplication* app = Host().Application()) app->ProcessMessages();
            // The pause is a tenth of the minimum wait, held between 1 and 100 ms: 3000 gives 300
            // and so 100, 50 gives 5, and 0 gives 1.
            std::this_thread::sleep_for(milliseconds(std::min(100, std::max(1, FEsperaMinimaMs / 10))));
        }
        if (aberta) {
            Inconsistencias->Add_Erro("O programa da ^Sefip continua aberto. Feche-o e exporte novamente.");
        } else if (FSefipBanco->ExportaDados()) {
            // Records are prepared only after the export succeeded and committed once after the
            // loop, with only the companies the writer marked as exported.
            FDAOSefipSM->PrepareGravacao();
            for (const TSefipEmpresas& e : FSefipBanco->FListaEmpresa) {
                if (!e.FExportou) continue;
                // Each company gets its own line: companies 12 and 15 give "~12-A\r~15-B" here and
                // "12, 15" for the log.
                if (!mensagem.empty()) mensagem += "\r~";
                else mensagem = "~";
                mensagem += std::to_string(e.FCodEmp) + "-" + e.FRazaoSocial;
                codigos += (codigos.empty() ? "" : ", ") + std::to_string(e.FCodEmp);
                // The last argument separates the 13th salary from the monthly December, which
                // share the competence 202312.
                FDAOSefipSM->Grava_Exportacao(e.FCodEmp, comp, decimo ? 1 : 0);
            }
            FDAOSefipSM->CommitGravacao();
            if (!codigos.empty()) FLogEvent->AddAcao("Empresa(s): " + codigos);
        }
    }
    // Only when companies were typed is it told why some of them were left out; a run over all
    // companies gives no such notices.
    if (!Trim(edCodEmp->Text()).empty()) {
        const DbRows fora = TConsultaSefip::EmpresasForaDoSemMovimento(Servico<DbContext>(), Filtro());
        for (size_t i = 0; i < fora.rows.size(); ++i) {
            const std::string nome = std::to_string(fora.At(i, "BDCODEMP").AsInt32()) + "-" + fora.At(i, "BDNOMREDUZEMP").AsString();
            Inconsistencias->Add_Informativo(fora.At(i, "BDCODFPAS").AsInt32() == 868
                                                 ? "[Empresa] Empregador doméstico não deve ser exportado para Sefip. Empresa: " + nome
                                                 : "[Empresa] Empresa possui movimento. Empresa: " + nome);
        }
    }
    // Comes after the loop over FListaEmpresa; the dialog below needs only the text already built.
    FSefipBanco->Clear();
    if (FStatus != nullptr) FStatus->Finaliza();
    if (edCodEmp->CanFocus()) edCodEmp->SetFocus();
    DlgInfOk(this, mensagem.empty() ? "Nenhuma informação exportada!" : "Exportação realizada com sucesso!\r\r" + mensagem);
    TfrProcesso_Padrao_VEK::FimProcesso();
}

}  // namespace pm
