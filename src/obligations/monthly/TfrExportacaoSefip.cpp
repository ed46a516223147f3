/*
 * Gathers the choices for a SEFIP export, checks them, and writes one sefip.re per file key into a
 * folder tree below the typed directory. Field handlers keep dependent controls consistent,
 * because the parameters are later read straight from those controls. Confirming checks the
 * folder, the MEI rule and the lawsuit data, then runs the export, writes the log and shows the
 * result. The export manager supplies the rows and shares its list of inconsistencies with the
 * screen, so an error listed there turns the result into a failure even when nothing was thrown.
 */
#include "obligations/monthly/TfrExportacaoSefip.h"

#include <fmt/format.h>

#include <filesystem>

#include "obligations/monthly/TArvoreSefip.h"
#include "obligations/monthly/TConsultaSefip.h"
#include "obligations/monthly/TextosSefip.h"
#include "obligations/monthly/TfrDadosProcessoSefip.h"
#include "obligations/monthly/TfrMensagemSefip.h"
#include "platform/core/Error.h"
#include "platform/core/TGeradorExportacao_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/sefip/TExportacaoSefipDBMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/screens/paycontrols/TEdit_ColCon.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMEI =
    "^Exportação não realizada!\r^A partir da competência ^JANEIRO/2022, o recolhimento do ^FGTS ^Mensal do ^MEI ocorrerá "
    "juntamente com o recolhimento do ^INSS (^Contribuição ^Previdenciária) pela guia ^DAE, sendo essa gerada após o fechamento "
    "da folha no ^eSocial.";
constexpr const char* kMaternidade = "Conforme NOTA TÉCNICA 20/2020 e PARECER SEI Nº 18361/2020/ME, a partir de 11/2015 os valores de salário maternidade passam a não ter incidência previdenciária patronal (20% + RAT+Terceiros).";
constexpr const char* kPostergado = "Exportação realizada com sucesso! \rEsse arquivo será gerado na competência 02/2024 para que o recolhimento ocorra em Gfip!";
// Shown when errors were listed but no exception supplied a text of its own.
constexpr const char* kErroExportar = "Erro ao exportar os dados para ^Sefip";

// The rows of the export dataset as the generator reads them.
class DadosSefip : public TGeradorExportacao_VEK::IDados {
public:
    // Keeps a reference, not a copy, so the rows must outlive this reader; Exporta uses it while
    // the manager's rows are still in place.
    explicit DadosSefip(const std::vector<TLinhaExportacaoSefip>& linhas) : linhas_(linhas) {}
    bool Eof() const override { return i_ >= linhas_.size(); }
    void Next() override { ++i_; }
    // An unknown column throws instead of giving an empty text, so a wrong field name in the
    // generator's setup stops the export rather than producing blank records.
    std::string Campo(std::string_view nome) const override {
        const TLinhaExportacaoSefip& l = linhas_[i_];
        if (nome == "bdARQ") return l.bdARQ;
        if (nome == "bdREG") return l.bdREG;
        throw Error("campo de exportação desconhecido: " + std::string(nome));
    }
    // Gives the group header the whole row, since accountant, collection code, modality and
    // company are not reachable through Campo.
    const TLinhaExportacaoSefip& Atual() const { return linhas_[i_]; }

private:
    const std::vector<TLinhaExportacaoSefip>& linhas_;
    size_t i_ = 0;
};

// The typed folder ends with a separator of either platform.
bool TerminaEmSeparador(std::string_view texto) { return !texto.empty() && (texto.back() == '\\' || texto.back() == '/'); }

// Accepts a folder typed with backslashes on either platform. Where the separator is a slash,
// "out\VEK.SEFIP" becomes "out/VEK.SEFIP"; where it is a backslash, the text does not change.
fs::path Caminho(std::string_view texto) {
    std::string s(texto);
    for (char& c : s)
        if (c == '\\') c = static_cast<char>(fs::path::preferred_separator);
    return fs::path(s);
}

}  // namespace

TfrExportacaoSefip::TfrExportacaoSefip(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Exportação para Sefip");
    lbCodImp = Add<TLabel>("lbCodImp");
    lbCodImp->SetCaption("Imposto:");
    edCodImp = Add<TEdit_Codigo_Search_VEK>("edCodImp");
    edCodImp->SetPesquisa("VW_TIMPOSTO_SEFIP", "BDCODIMP", "BDDESCIMP");
    edCodImp->SetConsulta("TfrConsultaImpostos");
    edCodImp->SetMaxLength(6);
    edCodImp->OnExit = Method(this, &TfrExportacaoSefip::edCodImpExit);
    lbCodEmp = Add<TLabel>("lbCodEmp");
    lbCodEmp->SetCaption("Empresa:");
    edCodEmp = Add<TEdit_Codigo_Search_VEK>("edCodEmp");
    edCodEmp->SetPesquisaEmpresas();
    edCodEmp->SetMultiSelecao(true);
    edCodEmp->SetAceitaVazio(true);
    edCodEmp->OnExit = Method(this, &TfrExportacaoSefip::edCodEmpExit);
    edCODCOL = Add<TEdit_ColCon>("edCODCOL");
    edCODCOL->SetPermiteNenhum(true);
    edCODCOL->SetPesquisa("VW_COLABORADORES_REF_ATUAL", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetMasterEdit(edCodEmp);
    edCODCOL->SetMultiSelecao(true);
    edCODCOL->SetAceitaVazio(true);
    edCODCOL->SetVisible(false);  // left out of the saved layout
    edCODCOL->OnEnter = Method(this, &TfrExportacaoSefip::edCODCOLEnter);
    lbCodAut = Add<TLabel>("lbCodAut");
    lbCodAut->SetCaption("Autônomos (RPA):");
    lbCodAut->SetVisible(false);
    edCodAut = Add<TEdit_ColCon>("edCodAut");
    edCodAut->SetPermiteNenhum(true);
    edCodAut->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCodAut->SetMaxLength(9);
    edCodAut->SetMultiSelecao(true);
    edCodAut->SetAceitaVazio(true);
    edCodAut->SetVisible(false);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edReferencia = Add<TEdit_Date_Padrao_VEK>("edReferencia");
    edReferencia->SetTipo(TTipoData::tdCompetencia);
    ck13 = Add<TCheckBox>("ck13");
    ck13->SetCaption("13º salário:");
    ck13->OnClick = Method(this, &TfrExportacaoSefip::ck13Click);
    lbTipo = Add<TLabel>("lbTipo");
    lbTipo->SetCaption("Tipo:");
    cbTipo = Add<TComboBox>("cbTipo");
    // The position carries the meaning: 0 is original and 1 is complementary, as tested in
    // pDadosFolhaComplementar, Parametros and Exporta.
    cbTipo->Items().Add("Original");
    cbTipo->Items().Add("Complementar");
    cbTipo->SetItemIndex(0);
    cbTipo->OnChange = Method(this, &TfrExportacaoSefip::cbTipoChange);
    cbTipo->OnExit = Method(this, &TfrExportacaoSefip::cbTipoExit);
    lbModalidade = Add<TLabel>("lbModalidade");
    lbModalidade->SetCaption("Modalidade:");
    cbModalidade = Add<TComboBox>("cbModalidade");
    // Filled in the order of kModalidadesSefip, which lets ModalidadeCodigo use the selected
    // position as an index into the same table.
    for (const TTextoSefip& m : kModalidadesSefip) cbModalidade->Items().Add(m.texto);
    cbModalidade->SetItemIndex(0);
    lbDeposito = Add<TLabel>("lbDeposito");
    lbDeposito->SetCaption("Depósito:");
    cbDeposito = Add<TComboBox>("cbDeposito");
    cbDeposito->Items().Add("1 - Normal");
    cbDeposito->Items().Add("2 - Em atraso");
    cbDeposito->SetItemIndex(0);
    cbDeposito->OnChange = Method(this, &TfrExportacaoSefip::cbDepositoChange);
    lbIndRecINSS = Add<TLabel>("lbIndRecINSS");
    lbIndRecINSS->SetCaption("Indicador de recolhimento do INSS:");
    cbIndRecINSS = Add<TComboBox>("cbIndRecINSS");
    // Parametros sends the position plus one, so these items have to stay in the order 1, 2, 3.
    cbIndRecINSS->Items().Add("1 - Normal");
    cbIndRecINSS->Items().Add("2 - Em atraso");
    cbIndRecINSS->Items().Add("3 - Não gera GPS");
    cbIndRecINSS->SetItemIndex(0);
    cbIndRecINSS->OnChange = Method(this, &TfrExportacaoSefip::cbIndRecINSSChange);
    lbPagFGTS = Add<TLabel>("lbPagFGTS");
    lbPagFGTS->SetCaption("FGTS:");
    edPagFGTS = Add<TEdit_Date_Padrao_VEK>("edPagFGTS");
    lbPagINSS = Add<TLabel>("lbPagINSS");
    lbPagINSS->SetCaption("INSS:");
    edPagINSS = Add<TEdit_Date_Padrao_VEK>("edPagINSS");
    lbRefPagamento = Add<TLabel>("lbRefPagamento");
    lbRefPagamento->SetCaption("Competência do pagamento:");
    edRefPagamento = Add<TEdit_Date_Padrao_VEK>("edRefPagamento");
    edRefPagamento->SetTipo(TTipoData::tdCompetencia);
    lbTipoFC = Add<TLabel>("lbTipoFC");
    lbTipoFC->SetCaption("Motivo:");
    // Gets no items here; pDadosFolhaComplementar fills it from the database according to the
    // collection code.
    cbTipoFC = Add<TComboBox>("cbTipoFC");
    lbRefIni = Add<TLabel>("lbRefIni");
    lbRefIni->SetCaption("Início:");
    edRefIni = Add<TEdit_Date_Padrao_VEK>("edRefIni");
    edRefIni->SetTipo(TTipoData::tdCompetencia);
    lbRefFim = Add<TLabel>("lbRefFim");
    lbRefFim->SetCaption("Fim:");
    edRefFim = Add<TEdit_Date_Padrao_VEK>("edRefFim");
    edRefFim->SetTipo(TTipoData::tdCompetencia);
    lbCodCont = Add<TLabel>("lbCodCont");
    lbCodCont->SetCaption("Contador responsável:");
    edCodCont = Add<TEdit_Codigo_Search_VEK>("edCodCont");
    edCodCont->SetPesquisa("KPX_BASE_TCONTADOR", "BDCODCONT", "BDNOMECONT");
    edCodCont->SetMaxLength(6);
    edCodCont->SetAceitaVazio(true);
    ckRespEmpresa = Add<TCheckBox>("ckRespEmpresa");
    ckRespEmpresa->SetCaption("Responsável pela empresa:");
    ckArqPorEmpresas = Add<TCheckBox>("ckArqPorEmpresas");
    ckArqPorEmpresas->SetCaption("Separar arquivos por empresas");
    // Hidden, yet its state still counts: Parametros passes it on and Exporta adds a company level
    // to the folders when it is checked.
    ckArqPorEmpresas->SetVisible(false);
    lbArquivo = Add<TLabel>("lbArquivo");
    lbArquivo->SetCaption("Diretório:");
    edArquivo = Add<TEdit_Diretorio_Padrao_VEK>("edArquivo");
    edArquivo->SetMaxLength(200);
    // Leaving the folder field can start the export; see edArquivoExit.
    edArquivo->OnExit = Method(this, &TfrExportacaoSefip::edArquivoExit);
    lbCTPSDigital = Add<TLabel>("lbCTPSDigital");
    lbCTPSDigital->SetCaption(
        "FGTS Digital - a partir da obrigatoriedade do FGTS Digital, a exportação da SEFIP será realizada somente para fins de "
        "baixa de pagamento. A Guia para recolhimento deverá ser emitida através do Portal FGTS Digital.");
    spConfirmar = Add<TSpeedButton>("spConfirmar");
    spConfirmar->SetCaption("Confirmar");
    spConfirmar->OnClick = Method(this, &TfrExportacaoSefip::spConfirmarClick);
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetHint("Consulta de arquivos exportados");
    spConsulta->OnClick = Method(this, &TfrExportacaoSefip::spConsultaClick);
    Inconsistencias_Sefip = Create<TInconsistencias_VEK>(this);
    Inconsistencias_Sefip->SetName("Inconsistencias_Sefip");
    FLogEvent = Create<TLogEvent>(this);
}

TfrExportacaoSefip::~TfrExportacaoSefip() = default;

void TfrExportacaoSefip::FormCreate() {
    TfrSimples_VEK::FormCreate();
    // The lawsuit values start empty. Parametros passes them on only for collection codes 650 and
    // 660.
    FProcesso.clear();
    FAno = 0;
    FVara.clear();
    FExportacao = TExportacaoSefipDBMGR::CreateMgr(Servico<DbContext>());
    // The manager reports into the screen's own list, which is how the TemErros tests in
    // spConfirmarClick and Exporta see what it found.
    FExportacao->SetInconsistencias_VEK(Inconsistencias_Sefip);
    lbCTPSDigital->SetFontBold(true);
    FLogEvent->SetForm(ClassName());
    FLogEvent->GravarLog(true);
}

void TfrExportacaoSefip::FormShow() {
    TfrSimples_VEK::FormShow();
    edCodCont->SetText("");
    edCodCont->SetDescricao("");
    IniciaCompetenciaDaSessao(*edReferencia);
    ValidaCodigoReceita();
    // The comparison is strict, so the notice starts with competence 201511 and is not shown when
    // running as a service.
    if (Host().WP_REFERENCIA() > 201510 && !Host().IsServiceZorel()) TfrMensagemSefip::MessageDlgVEKNaoExibir(*this);
    const bool comEmpresa = !Trim(edCodEmp->Text()).empty();
    if (!comEmpresa) ckRespEmpresa->SetChecked(false);
    ckRespEmpresa->SetEnabled(comEmpresa);
    // The handlers ignore their sender, so they can be called directly to bring the dependent
    // fields in line with the current combo positions before the user touches anything.
    cbDepositoChange(nullptr);
    cbIndRecINSSChange(nullptr);
    pDadosFolhaComplementar();
    if (edCodImp->CanFocus()) edCodImp->SetFocus();
}

// Translates the chosen tax into its collection code, asking again at each call instead of keeping
// a value. Without a tax it returns 0, which ValidaCodigoReceita treats like 650 when choosing the
// visible fields.
int TfrExportacaoSefip::CodigoRecolhimento() const {
    if (!edCodImp->ValorInformado()) return 0;
    return TExportacaoSefipDBMGR::CodigoRecolhimento(Servico<DbContext>(), edCodImp->ValorInteger());
}

// Year and month as one number, for example 202201 for 01/2022. For the 13th salary Exporta uses
// only the year, by dividing by 100.
int TfrExportacaoSefip::Competencia() const { return edReferencia->GetData_AnoMesBD(); }

// Turns the combo position into the code of the table. A position of -1, or one past the table,
// gives 0 instead of reading outside it.
int TfrExportacaoSefip::ModalidadeCodigo() const {
    const int i = cbModalidade->ItemIndex();
    return i < 0 || i >= static_cast<int>(std::size(kModalidadesSefip)) ? 0 : kModalidadesSefip[i].codigo;
}

void TfrExportacaoSefip::edCodImpExit(TObject*) {
    pDadosFolhaComplementar();
    ValidaCodigoReceita();
}

// Suggests the accountant of the company when exactly one is selected. In every other case the
// accountant is cleared, because several companies need not share one.
void TfrExportacaoSefip::edCodEmpExit(TObject*) {
    const TSelecaoCodigos selecao = edCodEmp->Selecao();
    const std::vector<int> codigos = edCodEmp->SelecaoCadastrada();
    if (edCodEmp->ValorInformado() && codigos.size() == 1) {
        const int contador = TConsultaSefip::ContadorDaEmpresa(Servico<DbContext>(), codigos.front());
        if (contador > 0) {
            edCodCont->SetText(std::to_string(contador));
            edCodCont->AtualizaDescricao();
        } else {
            edCodCont->SetText("");
            edCodCont->SetDescricao("");
        }
        ckRespEmpresa->SetEnabled(true);
    } else {
        edCodCont->SetText("");
        edCodCont->SetDescricao("");
        // With several companies the box can still be ticked, but the earlier tick is dropped, so
        // it has to be chosen again for the new selection.
        ckRespEmpresa->SetChecked(false);
        ckRespEmpresa->SetEnabled(!Trim(edCodEmp->Text()).empty());
    }
    // spConfirmarClick leaves the button disabled after a run; passing through this field makes a
    // new run possible.
    spConfirmar->SetEnabled(true);
}

void TfrExportacaoSefip::edCODCOLEnter(TObject*) { spConfirmar->SetEnabled(true); }

void TfrExportacaoSefip::cbTipoChange(TObject*) { pDadosFolhaComplementar(); }
void TfrExportacaoSefip::cbTipoExit(TObject*) { pDadosFolhaComplementar(); }

// Switches between a monthly export and the 13th salary, which is identified by a year. The 13th
// fixes the modality at the second entry and locks it; going back selects the first entry, not the
// one chosen before.
void TfrExportacaoSefip::ck13Click(TObject*) {
    if (ck13->Checked()) {
        edReferencia->SetTipo(TTipoData::tdAno);
        lbReferencia->SetCaption("Ano:");
        cbModalidade->SetItemIndex(1);
        cbModalidade->SetEnabled(false);
        lbModalidade->SetEnabled(false);
    } else {
        edReferencia->SetTipo(TTipoData::tdCompetencia);
        lbReferencia->SetCaption("Referência:");
        cbModalidade->SetEnabled(true);
        lbModalidade->SetEnabled(true);
        cbModalidade->SetItemIndex(0);
    }
}

// The payment date applies only to a late deposit. Disabling the field is enough to leave the date
// out, as Parametros reads it only while enabled.
void TfrExportacaoSefip::cbDepositoChange(TObject*) {
    const bool atraso = cbDeposito->ItemIndex() == 1;
    lbPagFGTS->SetEnabled(atraso);
    edPagFGTS->SetEnabled(atraso);
}

void TfrExportacaoSefip::cbIndRecINSSChange(TObject*) {
    const bool atraso = cbIndRecINSS->ItemIndex() == 1;
    lbPagINSS->SetEnabled(atraso);
    edPagINSS->SetEnabled(atraso);
    // Without a GPS no INSS payment date applies, so the text goes too; GravaLog writes the text
    // even when the field is disabled.
    if (cbIndRecINSS->ItemIndex() == 2) edPagINSS->SetText("");
}

// Brings the complementary payroll fields in line with the type and the collection code. The
// payment competence is required for a complementary export and emptied for an original one. The
// reason and its period can be edited only for a complementary export with code 650 or 660.
void TfrExportacaoSefip::pDadosFolhaComplementar() {
    if (cbTipo->ItemIndex() < 0) return;
    const bool complementar = cbTipo->ItemIndex() == 1;
    lbRefPagamento->SetEnabled(complementar);
    edRefPagamento->SetEnabled(complementar);
    edRefPagamento->SetAceitaVazio(!complementar);
    if (!complementar) edRefPagamento->SetText("");
    bool motivo = false;
    if (complementar) {
        const int codRec = CodigoRecolhimento();
        motivo = codRec == 650 || codRec == 660;
    }
    // The kinds of complementary payroll: every kind but 1 for collection code 650, all otherwise.
    cbTipoFC->Items().Clear();
    // Rebuilt at each call because the permitted kinds change with the collection code.
    for (const std::string& tipo : TConsultaSefip::TiposFolhaComplementar(Servico<DbContext>(), CodigoRecolhimento() == 650))
        cbTipoFC->Items().Add(tipo);
    // The prefix includes the space and hyphen, so "1 - " matches kind 1 and never "10 - ".
    // Without a choice for the user, Parametros and Exporta still find the kind in the combo.
    if (complementar && !motivo) {
        // Any other collection code: the kind is 1.
        for (int i = 0; i < cbTipoFC->Items().Count(); ++i)
            if (cbTipoFC->Items()[i].rfind("1 - ", 0) == 0) cbTipoFC->SetItemIndex(i);
    }
    for (TControl* c : std::initializer_list<TControl*>{cbTipoFC, lbTipoFC, lbRefIni, edRefIni, lbRefFim, edRefFim})
        c->SetEnabled(motivo);
}

// Shows either the start and end of the period or the payment competence, depending on the
// collection code. Code 650, or no code yet, shows the period; code 115, for example, shows the
// payment competence. The hidden side is emptied, because Parametros reads both sides whatever
// their visibility.
void TfrExportacaoSefip::ValidaCodigoReceita() {
    const int codRec = CodigoRecolhimento();
    const bool periodo = codRec == 0 || codRec == 650;
    for (TControl* c : std::initializer_list<TControl*>{lbRefIni, edRefIni, lbRefFim, edRefFim}) c->SetVisible(periodo);
    lbRefPagamento->SetVisible(!periodo);
    edRefPagamento->SetVisible(!periodo);
    if (periodo) edRefPagamento->SetText("");
    else {
        edRefIni->SetText("");
        edRefFim->SetText("");
    }
}

void TfrExportacaoSefip::edArquivoExit(TObject*) {
    // Nothing starts when the user left the field upwards or when its content is inconsistent.
    if (edArquivo->GetExitAcima() || edArquivo->Inconsistente()) return;
    // Nobody watching, the folder is one value among the others: the run exports when all are in.
    if (!Dialogs().Interactive()) return;
    // Goes through the button, so the export passes the same checks as a click by the user.
    spConfirmar->Click();
}

void TfrExportacaoSefip::spConsultaClick(TObject*) {
    TListaObj lista;
    lista.Add(edCodEmp);
    TPackages_Padrao_VEK::CarregaFormParams("TfrConsultaArquivosExportadadosSefip", this, lista);
}

void TfrExportacaoSefip::FormKeyDown(uint16_t& key, TShiftState shift) {
    if (key == VK_RETURN && edCodImp->Focused() && Trim(edCodImp->Text()).empty()) {
        // Consumes Return on an empty tax field, so the base handling does not see the key.
        key = 0;
        return;
    }
    TfrSimples_VEK::FormKeyDown(key, shift);
}

// Closing steps back through the fields first. From the folder field, the first request moves to
// the company, the second to the tax and the third closes. If the destination cannot take the
// focus the form closes at once, so the user is not trapped.
bool TfrExportacaoSefip::PodeFecharForm() {
    if (edCodImp->Focused()) return true;
    TWinControl* destino = edCodEmp->Focused() ? static_cast<TWinControl*>(edCodImp) : static_cast<TWinControl*>(edCodEmp);
    if (!destino->CanFocus()) return true;
    destino->SetFocus();
    return false;
}

// Makes sure the export folder exists, creating the missing levels, and tells the user when it
// cannot. It runs before anything else in a confirmation, so an unusable folder stops the run
// before data is read.
bool TfrExportacaoSefip::fVerificaPermissaoPasta() {
    std::string texto(Trim(edArquivo->Text()));
    if (texto.empty()) {
        MessageDlgVEK(this, "Diretório não informado. ", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
        if (edArquivo->CanFocus()) edArquivo->SetFocus();
        return false;
    }
    if (ToUpper(texto).find("VEK.SEFIP") == std::string::npos) texto += (TerminaEmSeparador(texto) ? "" : "\\") + std::string("VEK.SEFIP");
    const fs::path pasta = Caminho(texto);
    // With an error code the file system calls report failure without throwing, so problems end in
    // the message below.
    std::error_code ec;
    if (fs::is_directory(pasta, ec)) return true;
    fs::create_directories(pasta, ec);
    // The folder is tested again instead of using the result of create_directories, which is also
    // false when there was nothing to create.
    if (fs::is_directory(pasta, ec)) return true;
    MessageDlgVEK(this, "Não foi possível criar o diretório. \r^Exportação cancelada.", TMsgDlgType::mtInformation,
                  {TMsgDlgBtn::mbOK});
    return false;
}

bool TfrExportacaoSefip::EmpresaMEI(int competencia) const {
    // The block starts with 01/2022: 202112 passes and 202201 is looked up. The 13th salary and an
    // empty company field return false without a query.
    if (competencia < 202201 || ck13->Checked() || Trim(edCodEmp->Text()).empty()) return false;
    return TConsultaSefip::AlgumaEmpresaMEI(Servico<DbContext>(), edCodEmp->SelecaoCadastrada(), competencia);
}

bool TfrExportacaoSefip::DadosProcesso() {
    // Cleared before the dialog opens, so closing it without confirming cancels the export.
    FPodeContinuarExportacao = false;
    auto* dialogo = Create<TfrDadosProcessoSefip>(this);
    dialogo->ShowModal();
    DestroyComponent(dialogo);
    return FPodeContinuarExportacao;
}

// Takes a snapshot of the controls for the export manager. Positions become codes here, disabled
// payment dates stay unset, and the lawsuit data is included only for the collection codes that
// need it.
TParametrosSefip TfrExportacaoSefip::Parametros(int codRec) const {
    TParametrosSefip p;
    p.codImp = edCodImp->ValorInteger();
    p.decimoTerceiro = ck13->Checked();
    p.competencia = Competencia();
    p.tipo = cbTipo->ItemIndex() == 1 ? 1 : 0;
    p.modalidade = ModalidadeCodigo();
    p.deposito = cbDeposito->ItemIndex() == 1 ? 2 : 1;
    // Positions 0 to 2 become 1 to 3. With nothing selected the sum is 0, which the next line
    // raises to 1, the normal case.
    p.indRecINSS = cbIndRecINSS->ItemIndex() + 1;
    if (p.indRecINSS < 1) p.indRecINSS = 1;
    if (edPagFGTS->Enabled()) p.pagFGTS = edPagFGTS->GetData();
    if (edPagINSS->Enabled()) p.pagINSS = edPagINSS->GetData();
    p.refPagamento = edRefPagamento->GetData_AnoMesBD();
    // stoi stops at the first character that is not a digit, so "3 - " followed by a description
    // gives 3. The kinds must therefore begin with their number.
    if (cbTipoFC->ItemIndex() >= 0) p.tipoFC = std::stoi(cbTipoFC->Items()[cbTipoFC->ItemIndex()]);
    p.refIni = edRefIni->GetData_AnoMesBD();
    p.refFim = edRefFim->GetData_AnoMesBD();
    if (codRec == 650 || codRec == 660) {
        p.processo = FProcesso;
        p.anoProcesso = FAno;
        const std::string vara = OnlyDigits(FVara);
        // Accepts the value only when the whole trimmed text is digits: "12" gives 12, while "12A"
        // keeps two digits out of three characters and gives 0. An empty text gives 0 as well,
        // without reaching stoi.
        p.vara = vara.empty() || vara.size() != Trim(FVara).size() ? 0 : std::stoi(vara);
    }
    p.contador = edCodCont->ValorInteger();
    p.respEmpresa = ckRespEmpresa->Checked();
    p.separarEmpresas = ckArqPorEmpresas->Checked();
    p.empresas = edCodEmp->GetSQLMultiSelectString("COL.BDCODEMP");
    // switched off with F5: that kind of person is left out of the file
    p.semColaboradores = edCODCOL->Nenhum();
    p.semAutonomos = edCodAut->Nenhum();
    // A group switched off gets no selection text; its flag above is what excludes it. Otherwise
    // an empty text could not be told apart from a group without a restriction.
    if (!p.semColaboradores) p.colaboradores = edCODCOL->GetSQLMultiSelectString("COL.BDCODCOL");
    if (!p.semAutonomos) p.autonomos = edCodAut->GetSQLMultiSelectString("SRV.BDCODTER");
    return p;
}

// Runs one confirmed export from the checks to the result message. The order matters: folder, MEI
// rule and lawsuit data can each stop it before the log and the list of inconsistencies are reset.
void TfrExportacaoSefip::spConfirmarClick(TObject*) {
    // Reset first, so that each early return below counts as not concluded for ExecutaSemTela.
    FUltimaExportacaoConcluida = false;
    if (!fVerificaPermissaoPasta()) return;
    // Arriving here with the button disabled, as after a finished run, does not export again; it
    // only enables the button for the next attempt.
    if (edArquivo->Inconsistente() || !spConfirmar->Enabled()) {
        spConfirmar->SetEnabled(true);
        return;
    }
    const int codRec = CodigoRecolhimento();
    FPodeContinuarExportacao = true;
    const int competencia = Competencia();
    if (EmpresaMEI(competencia)) {
        FPodeContinuarExportacao = false;
        DlgInfOk(this, kMEI);
        return;
    }
    // Codes 650 and 660 need the lawsuit data from the dialog, and cancelling it ends the run. The
    // service skips the dialog for the process type tested here.
    if ((codRec == 650 || codRec == 660) && !(Host().IsServiceZorel() && Host().Setting("FTipoProcesso") == "41")) {
        if (!DadosProcesso()) return;
    }
    FLogEvent->InicializaVariaveis(true);
    // Old entries must go before the run, since a single leftover error would turn a good export
    // into a failure below.
    Inconsistencias_Sefip->Clear();
    std::string mensagem, erro;
    bool finalDevido = false;
    Exporta(codRec, mensagem, erro, finalDevido);
    // Blocks an accidental second export of the same selection. The focus then moves to the
    // company, and leaving that field enables the button again.
    spConfirmar->SetEnabled(false);
    if (edCodEmp->CanFocus()) edCodEmp->SetFocus();
    // Errors may be listed without an exception. The export then counts as failed, and the success
    // text is replaced in both the log and the dialog.
    if (erro.empty() && Inconsistencias_Sefip->TemErros()) erro = kErroExportar;
    GravaLog(mensagem, erro);
    DlgInfOk(this, erro.empty() ? mensagem : erro);
    if (Inconsistencias_Sefip->Count() > 0) Inconsistencias_Sefip->Execute();
    // Concluded needs both: the generator produced files without listed errors, and no error text
    // was set.
    FUltimaExportacaoConcluida = finalDevido && erro.empty();
}

// Runs the export through the button and returns whether it concluded. The flag is cleared here
// too, so an earlier success is not returned if the click never reaches the handler.
bool TfrExportacaoSefip::ExecutaSemTela() {
    FUltimaExportacaoConcluida = false;
    spConfirmar->UserClick();
    return FUltimaExportacaoConcluida;
}

// Reads the rows, asks whether the export is blocked, writes the files and records the export. The
// outcome goes back through the three references: a message for normal endings, an error text for
// exceptions, and finalDevido, which becomes true only after a successful generation without
// listed errors.
void TfrExportacaoSefip::Exporta(int codRec, std::string& mensagem, std::string& erro, bool& finalDevido) {
    auto* status = Create<TfrStatusProcesso>(this, 1);
    // Its destructor closes and destroys the status window on each way out, including the early
    // return for a blocked export.
    struct Fecha {
        TComponent* dono;
        TfrStatusProcesso* s;
        ~Fecha() {
            s->Finaliza();
            dono->DestroyComponent(s);
        }
    } fecha{this, status};
    status->SetTexto(0, "Exportando para a Sefip...");
    status->Inicia();
    FListaArquivos.clear();
    try {
        TObjBloqueioExpSefip& bloqueio = FExportacao->GetObjBloqueioExpSefip();
        bloqueio.Clear();
        bloqueio.SetImposto(edCodImp->ValorInteger());
        const int tipoFC = cbTipoFC->ItemIndex() >= 0 ? std::stoi(cbTipoFC->Items()[cbTipoFC->ItemIndex()]) : 0;
        // The competence is set for an original export and for complementary kinds 1 and 3. For
        // kind 2, for example, the lock keeps the reference that Clear left.
        if (cbTipo->ItemIndex() == 0 || tipoFC == 1 || tipoFC == 3) bloqueio.SetReferencia(Competencia());
        bloqueio.SetTipo(cbTipo->ItemIndex());
        bloqueio.SetRefIni(edRefIni->GetData_AnoMesBD());
        bloqueio.SetRefFim(edRefFim->GetData_AnoMesBD());
        FExportacao->SetParametros(Parametros(codRec));
        // A reference to the manager's rows, which the reader and the lambdas below share; they
        // must stay unchanged until the generator has finished.
        const std::vector<TLinhaExportacaoSefip>& linhas = FExportacao->getExportacao();
        std::string texto(Trim(edArquivo->Text()));
        texto += TerminaEmSeparador(texto) ? "VEK.SEFIP" : "\\VEK.SEFIP";
        const fs::path base = Caminho(texto);
        if (!bloqueio.PodeExportar()) {
            std::error_code ec;
            // A blocked export removes the base folder only when it is empty, so one just created
            // by the folder check does not linger while earlier exports are kept.
            if (fs::is_directory(base, ec) && fs::is_empty(base, ec)) fs::remove(base, ec);
            mensagem = bloqueio.Mensagem();
            return;
        }
        TArvoreSefip arvore(base);
        DadosSefip dados(linhas);
        TGeradorExportacao_VEK gerador;
        gerador.NomeArquivo = "sefip";
        gerador.Extensao = "re";
        gerador.Diretorio = arvore.Novo();
        // Each record has the single field bdREG with a width of 360; bdARQ only separates the
        // files and is not written.
        gerador.Campos = {{"bdREG", 360}};
        bool primeiro = true;
        // Row that identifies the file now being collected. The lambdas share it by reference:
        // chaveDaLinha changes it and pastaAtual builds the folder from it.
        TLinhaExportacaoSefip chave;
        // The folder of the file of `chave`; a folder another file already took gets the company level.
        auto pastaAtual = [&]() {
            // Levels go from general to specific. Accountant 3, collection code 115 and an empty
            // modality give Cont.3, Rec.115, Mod.0; separating company 7 puts Emp.7 in front.
            std::vector<std::string> niveis;
            if (ckArqPorEmpresas->Checked() && chave.BDCODEMP != 0) niveis.push_back("Emp." + std::to_string(chave.BDCODEMP));
            niveis.push_back("Cont." + std::to_string(chave.BDCONTADOR));
            niveis.push_back("Rec." + std::to_string(chave.bdCODREC));
            niveis.push_back("Mod." + (chave.BDMODALIDADE.empty() ? std::string("0") : chave.BDMODALIDADE));
            // The company name is passed apart as the extra level for a folder already taken;
            // without a company it is empty.
            return arvore.Pasta(niveis, chave.BDCODEMP != 0 ? "Emp." + std::to_string(chave.BDCODEMP) : std::string());
        };
        // Makes the current row the key of the new file. If that row has company 0, the rows with
        // the same bdARQ are searched: where the first one with a company has 7, the key takes 7.
        // If none has one, it stays 0.
        auto chaveDaLinha = [&]() {
            chave = dados.Atual();
            // The company of a file is that of its first company line.
            if (chave.BDCODEMP == 0)
                for (const TLinhaExportacaoSefip& l : linhas)
                    if (l.bdARQ == chave.bdARQ && l.BDCODEMP != 0) {
                        chave.BDCODEMP = l.BDCODEMP;
                        break;
                    }
        };
        // When a new file begins, the buffer still holds the lines of the previous one. They must
        // be written before chaveDaLinha runs, because chave still names the previous folder; the
        // other way round, the lines would land in the folder of the next file. At the first group
        // there is nothing to write.
        gerador.GroupHeaders.push_back({"bdARQ", [&](std::vector<std::string>& buffer) {
                                            if (!primeiro && !buffer.empty())
                                                TGeradorExportacao_VEK::GravaLinhas(pastaAtual() / "sefip.re", buffer);
                                            buffer.clear();
                                            primeiro = false;
                                            chaveDaLinha();
                                        }});
        // No further header follows the last group, so its lines are left to the generator. Its
        // folder is set here, when chave names that last file; name and extension give the same
        // sefip.re.
        gerador.AfterExportacao = [&] { gerador.Diretorio = pastaAtual(); };
        if (gerador.Exportar(dados)) {
            // Recorded only after the generator has succeeded, so an exception while writing files
            // leaves no export recorded by this call.
            FExportacao->GravaExportacao();
            arvore.Conclui();
            // The final folders are read after Conclui, so the message and the list show where the
            // files ended up.
            for (const fs::path& p : arvore.PastasFinais()) FListaArquivos.push_back(p.string());
            mensagem = "Exportação realizada com sucesso!";
            if (!FListaArquivos.empty()) {
                mensagem += "\r\r^Foram gerados os seguintes arquivos: \r";
                for (const std::string& f : FListaArquivos) mensagem += "\r" + f;
            }
            // The maternity notice starts with 11/2015 for monthly exports. For the 13th salary
            // only the year is compared: 201512 divided by 100 gives 2015, which qualifies.
            if ((!ck13->Checked() && Competencia() >= 201511) || (ck13->Checked() && Competencia() / 100 >= 2015))
                Inconsistencias_Sefip->Add_Atencao(kMaternidade);
            // A postponed export replaces the whole message, including the list of files built
            // above.
            if (bloqueio.Postergado())
                mensagem = kPostergado;
            finalDevido = !Inconsistencias_Sefip->TemErros();
        } else {
            // Without output, listed errors bring the message of the lock; otherwise the user
            // learns that there was nothing to export.
            mensagem = Inconsistencias_Sefip->TemErros() ? bloqueio.Mensagem() : "Não existem informações a serem exportadas!";
        }
    } catch (const std::exception& e) {
        // Turning the exception into text lets spConfirmarClick carry on, write the log and show
        // the reason. The error takes precedence over any message already set.
        erro = std::string("Erro ao exportar os dados para ^Sefip: \r") + e.what();
    }
}

// Logs the choices as they stand on screen together with the outcome. It runs after the export but
// before the result dialog, so the entry does not wait for the user to answer.
void TfrExportacaoSefip::GravaLog(const std::string& mensagem, const std::string& erro) {
    // A combo without a selection gives an empty text, which avoids indexing its items with -1.
    const auto texto = [](const TComboBox* c) { return c->ItemIndex() < 0 ? std::string() : c->Items()[c->ItemIndex()]; };
    const std::vector<int> empresas = edCodEmp->SelecaoCadastrada();
    if (edCodEmp->ValorInformado() && empresas.size() == 1) FLogEvent->SetDadosPrincipais("BDCODEMP", empresas.front());
    else FLogEvent->AddAcao("[Todas as empresas]");
    // A worker goes into the main data only when exactly one is selected; the same holds for
    // companies and the self-employed.
    if (edCODCOL->ValorInformado() && edCODCOL->SelecaoCadastrada().size() == 1)
        FLogEvent->SetDadosPrincipais("BDCODCOL", edCODCOL->ValorInteger());
    else FLogEvent->AddAcao(edCODCOL->Nenhum() ? "[Nenhum colaborador]" : "[Todos os colaboradores]");
    if (edCodAut->ValorInformado() && edCodAut->SelecaoCadastrada().size() == 1)
        FLogEvent->SetDadosPrincipais("BDCODTER", edCodAut->ValorInteger());
    else FLogEvent->AddAcao(edCodAut->Nenhum() ? "[Nenhum autônomo (RPA)]" : "[Todos os autônomos (RPA)]");
    FLogEvent->AddAcao("[Tipo: " + texto(cbTipo) + "]");
    // Takes the caption from the screen, so the entry shows whether the value is a year for the
    // 13th salary or a monthly competence.
    FLogEvent->AddAcao("[" + lbReferencia->Caption() + " " + edReferencia->Text() + "]");
    FLogEvent->AddAcao("[Modalidade: " + texto(cbModalidade) + "]");
    FLogEvent->AddAcao("[Depósito: " + texto(cbDeposito) + "]");
    FLogEvent->AddAcao("[Indicador de recolhimento do INSS: " + texto(cbIndRecINSS) + "]");
    FLogEvent->AddAcao(std::string("[13º salário:") + (ck13->Checked() ? " Sim]" : " Não]"));
    FLogEvent->AddAcao("[Pagamento FGTS: " + edPagFGTS->Text() + "]");
    FLogEvent->AddAcao("[Pagamento INSS: " + edPagINSS->Text() + "]");
    FLogEvent->AddAcao("[Folha complementar Competência do pagamento: " + edRefPagamento->Text() + "]");
    FLogEvent->AddAcao("[Folha complementar Motivo: " + texto(cbTipoFC) + "]");
    FLogEvent->AddAcao("[Contador responsável: " + edCodCont->Text() + "]");
    FLogEvent->AddAcao("[Diretório: " + edArquivo->Text() + "]");
    FLogEvent->AddAcao("[Desabilitou protocolar documento]");
    // Follows the same precedence as the dialog, so log and screen report the same outcome.
    FLogEvent->AddAcao("[Resultado: " + RenderMessage(erro.empty() ? mensagem : erro, "") + "]");
    FLogEvent->Logger();
}

}  // namespace pm
