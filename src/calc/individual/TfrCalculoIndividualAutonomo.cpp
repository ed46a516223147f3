/*
 * Runs the screen that calculates one service of a self-employed contributor, keyed by company,
 * contributor and service. Leaving the contributor launches his recurring services, leaving the
 * service loads its data, and entering the grid reads the stored calculation or runs the engine.
 * The service entry is shared by most steps: its dates give the INSS and IRRF months, so it is
 * cleared when the service edit changes and read again before a calculation. Stored and fresh
 * results both fill the same bases structure, from which the panels are drawn. The loaded flag
 * tells which of the two the verbas and the accounting come from.
 */
#include "calc/individual/TfrCalculoIndividualAutonomo.h"

#include "platform/paycontrols/autonomo/TServicosAutonomoMes.h"

#include <algorithm>

#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo/TCalculoAutonomoMGR.h"
#include "platform/paycontrols/autonomo/TCalculo_Autonomo.h"
#include "platform/paycontrols/autonomo/TKPXF_EMP_MV_AUT_CALCMGR.h"
#include "platform/paycontrols/autonomo/TLancamentoServicoMGR.h"
#include "platform/paycontrols/autonomo/TLancamentoServicoPeriodoMGR.h"
#include "platform/paycontrols/autonomo/TTerc_FgtsGpsMGR.h"
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/paycontrols/autonomo/TVerbasCalculoAutonomoMGR.h"
#include "platform/paycontrols/statutory/SelfEmployedService.h"
#include "platform/screens/paycontrols/TDadosInconsOrgMV.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtFechaEvPerZorel.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {
namespace {

// Added as an error when the engine's result has a contributor with class 0.
constexpr const char* kSemClasse = "Verifique o cadastro do autônomo. Classe não informada!";
// Refusal given on entry to the grid, before the engine is reached.
constexpr const char* kCadastroIncompleto =
    "Autônomo com cadastro incompleto! Complete o cadastro para poder realizar o cálculo.";
constexpr const char* kSestSenatMP932 =
    "Conforme MP 932/2020 publicada em 31/03/2020 o desconto de Sest e Senat terá redução de 50%, passando para 1,25% entre o "
    "período de 01/04/2020 até 30/06/2020.";

std::string Texto(const Currency& valor) { return valor.ToString(2); }
// An empty date becomes empty text, so the panels stay blank.
std::string Data(const TDateTime_VEK& data) { return data.IsEmpty() ? std::string() : data.GetParseToStr(FmtDate); }

// Subtracts the dates written as yyyymmdd and drops the last four digits. Born 15/06/1990: on
// 14/06/2024 it is 20240614 - 19900615 = 339999, giving 33; on 15/06/2024 it is 340000, giving 34.
int Idade(const TDateTime_VEK& nascimento, const TDateTime_VEK& em) {
    return (em.GetParseToInt(FmtYearMonthDay) - nascimento.GetParseToInt(FmtYearMonthDay)) / 10000;
}

}  // namespace

// Adapts the base screen to contributors: the employee search is pointed at another table, the
// competence is hidden, the service edit and the result tabs are built, and the exits that chain
// contributor, service and grid are attached.
TfrCalculoIndividualAutonomo::TfrCalculoIndividualAutonomo(TComponent* owner) : TfrPadraoCalc_Individual(owner) {
    SetCaption("Cálculo de serviços para autônomos individual");
    lbCODCOL->SetCaption("Autônomo:");
    edCODCOL->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCODCOL->SetConsulta("");
    // The contributor search is detached from the company, unlike the service search below, which
    // depends on both company and contributor.
    edCODCOL->SetMasterEdit(nullptr);
    edCODCOL->SetMaxLength(9);
    // the service's own dates drive the calculation: no competence to type
    lbREFFN->SetVisible(false);
    // The edit stays on the form but is hidden and out of the tab order, so the person cannot stop
    // on it.
    edREFFN->SetVisible(false);
    edREFFN->SetTabStop(false);

    lbServico = Add<TLabel>("lbServico");
    lbServico->SetCaption("Serviço:");
    edCodServ = Add<TEdit_Codigo_Search_VEK>("edCodServ");
    edCodServ->SetPesquisa("KPX_BASE_TSERVTERC", "BDCODSERV", "BDNRDOC");
    edCodServ->AddMasterEdit(edCODEMP);
    edCodServ->AddMasterEdit(edCODCOL);
    edCodServ->SetMaxLength(6);
    edCodServ->SetHint(" Ctrl+F9 = Consulta geral de lançamentos");
    edCodServ->SetConsulta("TfrConsultaLancamentoServicosTerc");
    // The cached entry belongs to the previous code and is dropped before the base screen is told
    // that the key changed.
    edCodServ->OnChange = [this](TObject* sender) {
        servico_.reset();
        ChaveAlterada(sender);
    };
    spConsServ = Add<TSpeedButton>("spConsServ");
    spConsServ->SetCaption("...");
    spConsServ->SetHint("Consulta geral de lançamentos (Ctrl+F9)");
    spConsServ->SetBeside(edCodServ);
    spConsServ->OnClick = [this](TObject*) { edCodServ->AbreConsulta(); };
    pnServicoTerc = Add<TPanel>("pnServicoTerc");
    pnDataServ = Add<TPanel>("pnDataServ");
    lbPercISS = Add<TLabel>("lbPercISS");
    lbPercISS->SetCaption("Percentual ISS:");
    pnPercISS = Add<TPanel>("pnPercISS");
    pnPercISS->SetAlignment(TAlignment::taRightJustify);
    // A hidden competence edit of the screen's own; ClickConsulta fills it to pass the working
    // month to the calculations consult.
    edRef = Add<TEdit_Competencia_VEK>("edRef");
    edRef->SetVisible(false);
    edRef->SetTabStop(false);
    // The service's fields come under the contributor, before the grid, on the screen.
    PoeAbaixoDosCampos();
    // the service comes before the grid
    std::vector<TWinControl*> ordem;
    // The service edit was added last, so the tab order is rebuilt with it right after the
    // contributor: company, contributor, grid becomes company, contributor, service, grid.
    for (TWinControl* c : TabChildren()) {
        if (c == edCodServ) continue;
        ordem.push_back(c);
        if (c == edCODCOL) ordem.push_back(edCodServ);
    }
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i]->SetTabOrder(static_cast<int>(i));

    auto aba = [this](std::string_view nome, const char* caption) {
        TTabSheet* t = Add<TTabSheet>(nome, pcCalculo);
        t->SetCaption(caption);
        return t;
    };
    // Makes a label and its panel together. The label's name is the panel's with the first two
    // letters changed, so "pnBaseIRN" gives "lbBaseIRN". A panel for money is right-aligned and
    // starts at 0,00.
    auto valor = [this](TTabSheet* t, std::string_view nome, const char* legenda, bool dinheiro = true) {
        Add<TLabel>("lb" + std::string(nome.substr(2)), t)->SetCaption(legenda);
        TPanel* p = Add<TPanel>(nome, t);
        if (dinheiro) {
            p->SetAlignment(TAlignment::taRightJustify);
            p->SetCaption("0,00");
        }
        return p;
    };
    tsBases = aba("tsBases", "Bases");
    pnBaseINSSN = valor(tsBases, "pnBaseINSSN", "Base INSS:");
    pnValorINSSN = valor(tsBases, "pnValorINSSN", "INSS:");
    pnSestSenat = valor(tsBases, "pnSestSenat", "SEST/SENAT:");
    pnBaseIRN = valor(tsBases, "pnBaseIRN", "Base IRRF:");
    pnDeducoesIR = valor(tsBases, "pnDeducoesIR", "Deduções IRRF:");
    pnValorIRN = valor(tsBases, "pnValorIRN", "IRRF:");
    pnTotalProventos = valor(tsBases, "pnTotalProventos", "Proventos:");
    pnTotalDescontos = valor(tsBases, "pnTotalDescontos", "Descontos:");
    pnLiquido = valor(tsBases, "pnLiquido", "Líquido:");
    for (TPanel* total : {pnTotalProventos, pnTotalDescontos, pnLiquido}) total->SetFontBold(true);
    // Created as a non-money panel because it works as a button: its caption is text, a click
    // opens the entries, and ZeraBases leaves it out.
    pnDescContab = valor(tsBases, "pnDescContab", "Contabilização:", false);
    pnDescContab->SetCaption("Contabilização");
    pnDescContab->SetHint("Contabilização | Clique para ver os lançamentos contábeis do cálculo");
    pnDescContab->OnClick = [this](TObject*) { pnDescContabClick(); };
    LigaConsultaBases(*pnBaseINSSN);

    tsAdmissionais = aba("tsAdmissionais", "Serviço");
    pnDataServico = valor(tsAdmissionais, "pnDataServico", "Data do serviço:", false);
    pnDataPagamento = valor(tsAdmissionais, "pnDataPagamento", "Data de pagamento:", false);
    pnHora = valor(tsAdmissionais, "pnHora", "Hora:", false);
    pnTipoServico = valor(tsAdmissionais, "pnTipoServico", "Tipo:", false);
    pnValor = valor(tsAdmissionais, "pnValor", "Valor do serviço:");
    pnCentroCusto = valor(tsAdmissionais, "pnCentroCusto", "Centro de custo:", false);
    pnDepIR = valor(tsAdmissionais, "pnDepIR", "Dep. IR:", false);
    pnDepIR->SetAlignment(TAlignment::taRightJustify);

    tsCadastro = aba("tsCadastro", "Cadastro");
    pnClasse = valor(tsCadastro, "pnClasse", "Classe:", false);
    pnSexo = valor(tsCadastro, "pnSexo", "Sexo:", false);
    pnEmail = valor(tsCadastro, "pnEmail", "E-mail:", false);
    pnDataNasc = valor(tsCadastro, "pnDataNasc", "Data de nascimento:", false);
    pnIdade = valor(tsCadastro, "pnIdade", "Idade:", false);

    tsMV = aba("tsMV", "Múltiplos vínculos");
    sgMV = Add<TStringGrid>("sgMV", tsMV);
    // Row 0 holds the titles and one row below it is kept even with no links, so the grid starts
    // with two rows. The column order is the one sgMVMostraDados writes in.
    sgMV->SetColCount(4);
    sgMV->SetFixedCols(0);
    const std::pair<const char*, int> colunas[] = {{"Empresa", 400}, {"Colaborador", 200}, {"Base INSS", 110}, {"Valor INSS", 110}};
    for (int c = 0; c < 4; ++c) {
        sgMV->SetCells(c, 0, colunas[c].first);
        sgMV->SetColWidths(c, colunas[c].second);
    }
    sgMV->SetColAlignment(2, TAlignment::taRightJustify);
    sgMV->SetColAlignment(3, TAlignment::taRightJustify);
    sgMV->SetRowCount(2);

    // Enter or Tab on the company: a company inactive in the working competence is told as the key
    // goes down, and again as it comes up where the company keeps the focus.
    edCODEMP->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == VK_RETURN || key == VK_TAB) ListaEmpresasInativas("autônomo", "cálculos de ");
    };
    edCODEMP->OnKeyUp = edCODEMP->OnKeyDown;
    // The contributor kept from before is dropped first, even if the exit then stops early, so
    // that his data is not used for the next one. The recurring services are launched before the
    // focus reaches the service edit, which can then find them.
    edCODCOL->OnExit = [this](TObject*) {
        terceiro_.reset();
        if (edCODCOL->GetExitAcima() || !edCODCOL->ValorInformado()) return;
        LancaServicosPeriodicos();
        if (edCodServ->CanFocus()) edCodServ->SetFocus();
    };
    // Going back to an earlier field loads nothing; going forward reads the service, and an
    // unknown one leaves the panels blank.
    edCodServ->OnExit = [this](TObject*) {
        if (edCodServ->GetExitAcima()) return;
        CarregaOutrasInformacoes();
    };
}

TfrCalculoIndividualAutonomo::~TfrCalculoIndividualAutonomo() = default;

// The engine is created once and serves the calculations made while the screen is open. Its
// messages go to a list of their own, which Executa empties before a run and copies to the
// screen's list after it.
void TfrCalculoIndividualAutonomo::FormCreate() {
    TfrPadraoCalc_Individual::FormCreate();
    FCalculo = TCalculo_Autonomo::Create(Db(), this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    FCalculo->SetInconsistencia(inconsistenciasMotor_);
    FCalculo->pGravaCalculo(false);
    FCalculo->FIndividual = true;
    ZeraBases();
    FCarregou = false;
}

// The eSocial totals report opens the screen on a service: company, contributor and service.
void TfrCalculoIndividualAutonomo::SetListaObj(const TListaObj& lista) {
    TfrPadraoCalc_Individual::SetListaObj(lista);
    // The three-object list is taken up only for one kind of owner, recognised by its name; for
    // others the base handling stands.
    if (lista.Count() != 3 || Owner() == nullptr) return;
    std::string dono = Owner()->Name();
    // The name is compared in upper case. The lambda takes an unsigned char because toupper is
    // undefined for negative values other than EOF, which a plain char can hold.
    std::transform(dono.begin(), dono.end(), dono.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (!dono.starts_with("FRRELATORIORESUMOESOCIAL")) return;
    const auto* empresa = lista.As<TInteger_VEK>(0);
    const auto* terceiro = lista.As<TInteger_VEK>(1);
    const auto* servico = lista.As<TInteger_VEK>(2);
    if (empresa == nullptr || terceiro == nullptr || servico == nullptr) return;
    // Filled in this order because the service search depends on company and contributor. Each
    // description is refreshed at once, as the fields are not being typed.
    for (auto [edit, valor] : {std::pair(edCODEMP, empresa->GetValor()), std::pair(edCODCOL, terceiro->GetValor()),
                               std::pair(edCodServ, servico->GetValor())}) {
        if (edit->CanFocus()) edit->SetFocus();
        edit->Vale(valor);
        edit->AtualizaDescricao();
    }
    // Called explicitly to load the service just filled in, before the focus moves on to the grid.
    CarregaOutrasInformacoes();
    if (sgVerbas->CanFocus()) sgVerbas->SetFocus();
}

int TfrCalculoIndividualAutonomo::Servico() const { return edCodServ->ValorInteger(); }

// The separators keep different keys apart: company 1 with contributor 23 and company 12 with
// contributor 3 would otherwise both begin with 123.
std::string TfrCalculoIndividualAutonomo::ChaveCalculo() const {
    return std::to_string(Empresa()) + "|" + std::to_string(Colaborador()) + "|" + std::to_string(Servico());
}

// Tests company, contributor and service in that order and stops at the first one lacking, since
// each later question makes sense once the earlier ones are answered.
void TfrCalculoIndividualAutonomo::BeforeGridVerbasEnter(bool& pode) {
    if (!edCODEMP->ValorInformado()) pode = RecusaEntrada("Informe a empresa.", edCODEMP);
    else if (!edCODCOL->ValorInformado()) pode = RecusaEntrada("Informe o autônomo.", edCODCOL);
    else if (!edCodServ->ValorInformado()) pode = RecusaEntrada("Informe o serviço.", edCodServ);
}

// In place of the frame's checks of employees: a contributor needs the class of his link and the
// service its entry (the frame's lock tested its date already).
bool TfrCalculoIndividualAutonomo::PodeEntrarGrid() {
    // Checked before the service is read, because without a class the contributor cannot be
    // calculated whatever the service is.
    if (!TTercMGR(Db()).TemClasse(Colaborador())) return RecusaEntrada(kCadastroIncompleto, edCODCOL);
    // Read again at the entry, so that the calculation starts from the service as it is stored
    // now. Executa depends on this entry and does nothing without it.
    servico_ = TLancamentoServicoMGR(Db()).getDadosServico(Empresa(), Colaborador(), Servico());
    if (!servico_)
        return RecusaEntrada("O serviço " + std::to_string(Servico()) + " não está lançado para o autônomo " +
                                 std::to_string(Colaborador()) + " na empresa " + std::to_string(Empresa()) + ".",
                             edCodServ);
    // The grid works with the INSS month of the service, the month it was rendered, and not with
    // the working competence.
    sgVerbas->FEmpresa = Empresa();
    sgVerbas->FColaborador = Colaborador();
    sgVerbas->FRefCalculo = servico_->RefInss();
    return true;
}

// Looks for a stored calculation and loads it. The previous verbas and the flag are cleared first,
// so when nothing is found the screen is ready for a new calculation with the service's data
// already shown.
bool TfrCalculoIndividualAutonomo::ExisteFolha() {
    armazenadas_.Clear();
    FCarregou = false;
    CarregaOutrasInformacoes();
    gravado_ = TCalculoAutonomoMGR(Db()).Select_Calc(Empresa(), Colaborador(), Servico());
    if (!gravado_) return false;
    FCarregou = true;
    armazenadas_ = TVerbasCalculoAutonomoMGR(Db()).Select_Verbas_CalcInd(Empresa(), Colaborador(), Servico());
    FLiquido = gravado_->liquido;
    TCalculoAutonomoMGR anteriores(Db());
    // Begins from an empty structure, so that no figure of the previous service survives in a
    // field that is not filled below.
    FBasesAutonomo = {};
    // A non-zero BDBASEINSSNMVNOVO is taken as the whole base; when it is zero the base is the
    // service's own plus the others'. With 1.000,00 and 500,00 and a zero column, the panel shows
    // 1.500,00.
    FBasesAutonomo.baseInss = gravado_->BDBASEINSSNMVNOVO.IsZero() ? gravado_->baseInss + gravado_->baseInssOutros
                                                                   : gravado_->BDBASEINSSNMVNOVO;
    FBasesAutonomo.valorInss = gravado_->valorInss;
    FBasesAutonomo.baseIr = gravado_->baseIr;
    FBasesAutonomo.valorIr = gravado_->valorIr;
    // With the simplified discount the itemised deductions were not used, so zero is shown;
    // MontaBasesAutonomos applies the same rule to a fresh result.
    FBasesAutonomo.deducoes = gravado_->descontoSimplificado ? Currency() : gravado_->deducoesIr;
    FBasesAutonomo.sestSenat = gravado_->valorSestSenat;
    FBasesAutonomo.dependentesIr = gravado_->dependentesIr;
    // The earlier services are found by date and hour, with the present service's code also given
    // to the query.
    FBasesAutonomo.baseInssAnterior =
        anteriores.GetBaseINSSAnterior(Empresa(), Colaborador(), gravado_->DATASERV, gravado_->HORASERV, Servico());
    FBasesAutonomo.valorInssAnterior =
        anteriores.GetValorINSSAnterior(Empresa(), Colaborador(), gravado_->DATASERV, gravado_->HORASERV, Servico());
    return true;
}

// Empties the accounting of the previous run and asks the engine to look up both entries and
// verbas in the next one.
void TfrCalculoIndividualAutonomo::pInicioContabilizacao() {
    FCalculo->ClearContabilizacao();
    FCalculo->FBuscaContab = true;
    FCalculo->FBuscaVerbas = true;
}

// The organisation of the CPF's links changed since it was made: the entries it guides are told to
// be organised again.
void TfrCalculoIndividualAutonomo::pFimContabilizacao() {
    if (servico_) {
        TKPXF_MVAUTMGR organizacao(Db(), this, false);
        // The organisation is searched in the one month of the service's INSS competence, given as
        // both start and end. The warning carries the CPF and that month, so the item identifies
        // what to reorganise.
        if (organizacao.Select_Terc(Colaborador(), servico_->RefInss(), servico_->RefInss()) && organizacao.GetMODIFICADO_Bool())
            InconsistenciasCalc->Add(TDadosInconsOrgMV::Item(TTipoInconsistencia::Atencao,
                                                             TDadosInconsOrgMV::TextoAlterados(organizacao.GetCPF()),
                                                             organizacao.GetCPF(), servico_->RefInss()));
    }
    // The balance check runs even without a service, and after the warning has been added.
    pVerificaContabilizacao(*FCalculo, true);
}

// The entries of the stored calculation, or the ones its saving would post; the run's batch must
// balance first.
void TfrCalculoIndividualAutonomo::pnDescContabClick() {
    // Shows the entries without changing them. A stored calculation is read from the database; a
    // fresh one comes from the engine's result and is titled as a preview.
    if (!CalculoAberto()) return;
    std::vector<TLancamentoContabilAutonomo> lancamentos;
    if (FCarregou) {
        lancamentos = TCalculoAutonomoMGR(Db()).Select_Contabilizacao(Empresa(), Colaborador(), Servico());
    } else {
        const TContabilizacaoMGR& lote = FCalculo->GetContabilizacao();
        // A batch whose debit and credit differ is reported with both totals, and no entries are
        // listed.
        if (!lote.Debito_Credito_Lote_OK()) {
            DlgWarOk(this, "Diferença na contabilização do cálculo: débito " + Texto(lote.FValor_Debito) + ", crédito " +
                               Texto(lote.FValor_Credito) + ".");
            return;
        }
        if (const TResultadoAutonomo* r = FCalculo->GetResultado()) {
            const TCalculoAutonomoMGR calculos(Db());
            const TDateTime_VEK inicio = calculos.InicioContabilizacao(Empresa());
            // The preview lists entries under the conditions for posting them: the service's
            // accounting date is not before the company's start, if there is one, and the payroll
            // does the accounting of this service. With a start on 01/03, a service accounted on
            // 28/02 lists none.
            if ((inicio.IsEmpty() || r->servico.DataContabil() >= inicio) &&
                calculos.ContabilizadoPelaFolha(Empresa(), Colaborador(), Servico()))
                lancamentos = r->lancamentos;
        }
    }
    const std::string titulo = FCarregou ? "Contabilização do cálculo gravado" : "Contabilização do cálculo (prévia)";
    // An empty list is told and left here, because the title below reads the date of the first
    // entry.
    if (lancamentos.empty()) {
        DlgInfOk(this, titulo + "\rNão há lançamentos contábeis para o serviço.");
        return;
    }
    std::string texto = titulo + " - " + Data(lancamentos.front().data);
    Currency debito, credito;
    for (const TLancamentoContabilAutonomo& l : lancamentos) {
        // An entry is taken as a debit when its debit is not zero, otherwise as a credit. The
        // verba number is shown when there is one.
        const bool ehDebito = !l.debito.IsZero();
        texto += std::string("\r") + (ehDebito ? "D " : "C ") + (l.verba > 0 ? std::to_string(l.verba) + " - " : std::string()) +
                 l.historico + ": " + Texto(ehDebito ? l.debito : l.credito);
        // Both sides are added up for each entry, whichever side was printed, so the closing
        // totals cover the whole list.
        debito += l.debito;
        credito += l.credito;
    }
    DlgInfOk(this, texto + "\rDébito: " + Texto(debito) + "\rCrédito: " + Texto(credito));
}

// A fresh calculation. The stored one is forgotten before the engine runs, so that the verbas, the
// links grid and the accounting are taken from the new result.
void TfrCalculoIndividualAutonomo::CalculaFolha(TListaVerbasGrid&) {
    InconsistenciasCalc->Clear();
    FCarregou = false;
    gravado_.reset();
    Executa(nullptr);
    // carriers in the months of the halved SEST/SENAT are told so
    if (servico_) {
        const TTerc_FgtsGps dados = TTerc_FgtsGpsMGR(Db()).Select_Calc(Colaborador(), servico_->RefInss());
        // Two conditions together: the contributor's category is a transport one, and the
        // service's INSS month is among those of the halved rate.
        if (IsTransportCategory(dados.categoria) && SestSenatHalved(servico_->RefInss()))
            InconsistenciasCalc->Add_Atencao(kSestSenatMP932);
    }
}

// Same path as a new calculation, but the engine receives the verbas as edited in the grid, and
// the halved-rate notice is not added.
void TfrCalculoIndividualAutonomo::RecalculaFolha(TListaVerbasGrid& lista) {
    FCarregou = false;
    gravado_.reset();
    Executa(&lista);
}

// With no list the engine calculates from scratch; with one it works from the edited verbas. Each
// early return leaves the net and the bases as they were.
void TfrCalculoIndividualAutonomo::Executa(const TListaVerbasGrid* editadas) {
    if (!servico_) return;
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wRecalcula = true;
    inconsistenciasMotor_.Clear();
    // The selection has no competence, given as 0: the service code and a period of one day, from
    // the service's date to the same date, narrow it to the single service of the key.
    TSelecaoCalculo selecao = TSelecaoCalculo::DoColaborador(0, Empresa(), Colaborador());
    selecao.servicos = std::vector<int64_t>{Servico()};
    FCalculo->Select_Calc(selecao.NoPeriodo(servico_->data, servico_->data), tabelas, par);
    // The engine may find no service for the selection, and executing it would then have nothing
    // to work on.
    if (!FCalculo->TemServico()) return;
    if (editadas) FCalculo->ExecuteCalc(*editadas);
    else FCalculo->Execute();
    // Copied before the result is tested, so that the reasons given by the engine are shown even
    // when it produced no result.
    CopiaInconsistencias(inconsistenciasMotor_);
    const TResultadoAutonomo* r = FCalculo->GetResultado();
    if (r == nullptr) return;
    if (r->terceiro.codCla == 0) {
        InconsistenciasCalc->Add_Erro(kSemClasse);
        FCalculo->RollbackCalculo();
    }
    FLiquido = r->liquido;
    MontaBasesAutonomos(*r);
}

// The bases of the service calculated, as its panels and its bases consult read them; a negative
// IR base shows as zero on the first service of the IR month only.
void TfrCalculoIndividualAutonomo::MontaBasesAutonomos(const TResultadoAutonomo& resultado) {
    FBasesAutonomo = {};
    FBasesAutonomo.baseInss = resultado.BaseInssMes();
    FBasesAutonomo.valorInss = resultado.calculo.inss;
    FBasesAutonomo.baseInssAnterior = resultado.baseInssServicosAnteriores;
    // Evaluated on the spot. When no first service is found for the IRRF month, this one counts as
    // the first; otherwise both its code and its payment date must match those found.
    const bool primeiro = [&] {
        const auto p = TCalculoAutonomoMGR(Db()).PrimeiroServicoMesIr(Empresa(), Colaborador(), servico_->RefIr());
        return !p || (p->first == Servico() && p->second == servico_->pagamento);
    }();
    FBasesAutonomo.baseIr = ShownSelfEmployedIrBase(resultado.calculo.irBase, primeiro);
    // The tax is shown as calculated; the rule for the first service touches the displayed base
    // alone.
    FBasesAutonomo.valorIr = resultado.calculo.irrf;
    FBasesAutonomo.deducoes = resultado.calculo.simplified ? Currency() : resultado.calculo.deductions;
    FBasesAutonomo.sestSenat = resultado.calculo.sestSenat;
    FBasesAutonomo.dependentesIr = resultado.dependentesIr;
    // The transport percentages come from the contributor's FGTS/GPS data within the result, for
    // the bases consult.
    FBasesAutonomo.percTranspInss = resultado.fgtsGps.GetPERTRANSPINSSTER;
    FBasesAutonomo.percTranspIr = resultado.fgtsGps.GetPERTRANSPIRTER;
}

// Runs after a stored calculation is shown and after a new one. The links grid is filled here
// because its month depends on which of the two is on the screen.
void TfrCalculoIndividualAutonomo::AfterOnLoadOrExecuteCalculo() {
    spRecalcularFolha->SetEnabled(true);
    sgMVMostraDados();
    LimitaAcoesPelosDireitos();
}

void TfrCalculoIndividualAutonomo::CarregaBases() {
    const TBasesAutonomos& b = FBasesAutonomo;
    const std::pair<TPanel*, Currency> valores[] = {
        {pnBaseINSSN, b.baseInss}, {pnValorINSSN, b.valorInss}, {pnSestSenat, b.sestSenat},
        {pnBaseIRN, b.baseIr},     {pnDeducoesIR, b.deducoes},  {pnValorIRN, b.valorIr},
    };
    for (const auto& [panel, valor] : valores) panel->SetCaption(Texto(valor));
    // The totals come from the verbas and not from the bases, so they follow an edited verba.
    // Earnings of 1.000,00 and discounts of 110,00 show a net of 890,00.
    const auto [proventos, descontos] = TotaisDasVerbas();
    pnTotalProventos->SetCaption(Texto(proventos));
    pnTotalDescontos->SetCaption(Texto(descontos));
    pnLiquido->SetCaption(Texto(proventos - descontos));
}

void TfrCalculoIndividualAutonomo::ZeraBases() {
    FBasesAutonomo = {};
    // Walks the controls of the tab, so a money panel added there later is reset too. Labels fail
    // the cast and are passed over, and the accounting panel keeps its caption.
    for (int i = 0; i < tsBases->ControlCount(); ++i)
        if (auto* panel = dynamic_cast<TPanel*>(tsBases->Controls(i)); panel != nullptr && panel != pnDescContab)
            panel->SetCaption("0,00");
}

// Clears the service tab and the links grid. The grid keeps its title row and one blank row.
void TfrCalculoIndividualAutonomo::LimpaOutrasInformacoes() {
    for (TPanel* p : {pnDataServico, pnDataPagamento, pnHora, pnTipoServico, pnCentroCusto}) p->SetCaption("");
    pnValor->SetCaption("0,00");
    sgMV->SetRowCount(2);
    for (int c = 0; c < sgMV->ColCount(); ++c) sgMV->SetCells(c, 1, "");
}

// Reads the service and its contributor and fills the panels. Everything is blanked before the
// test, so a service that does not exist does not leave the previous one's data on the screen.
void TfrCalculoIndividualAutonomo::CarregaOutrasInformacoes() {
    servico_ = TLancamentoServicoMGR(Db()).getDadosServico(Empresa(), Colaborador(), Servico());
    // These three panels lie beside the service edit and are not covered by
    // LimpaOutrasInformacoes, so they are cleared here.
    for (TPanel* p : {pnServicoTerc, pnDataServ, pnPercISS}) p->SetCaption("");
    LimpaOutrasInformacoes();
    if (!servico_) return;
    pnServicoTerc->SetCaption(TLancamentoServicoMGR::Descricao(*servico_));
    pnDataServ->SetCaption(Data(servico_->data));
    pnPercISS->SetCaption(servico_->percentualIss.ToString(2));
    pnDataServico->SetCaption(Data(servico_->data));
    pnDataPagamento->SetCaption(Data(servico_->pagamento));
    pnHora->SetCaption(servico_->hora);
    // A code of zero or less means none was given and shows as blank.
    pnTipoServico->SetCaption(servico_->tipoServico > 0 ? std::to_string(servico_->tipoServico) : std::string());
    pnValor->SetCaption(Texto(servico_->valor));
    pnCentroCusto->SetCaption(servico_->centroCusto > 0 ? std::to_string(servico_->centroCusto) : std::string());
    // Kept for the bases consult too, which uses this copy and reads the contributor again if
    // there is none.
    terceiro_ = TTercMGR(Db()).Carrega(Colaborador());
    if (!terceiro_) return;
    const TTerceiroAutonomo& t = *terceiro_;
    pnDepIR->SetCaption(std::to_string(t.DependentesIr()));
    constexpr const char* kDoCadastro =
        "Dependentes para IR | Cadastro de colaboradores/contribuintes, na aba folha/cálculo, no campo dependentes";
    constexpr const char* kDoCadastroOuDependentes =
        "Dependentes para IR | Cadastro de colaboradores/contribuintes, na aba folha/cálculo, no campo dependentes ou no cadastro de dependentes";
    // The hint tells where the number of dependants came from: the dependants' register comes
    // first, then the contributor's own field, and with neither filled it names both places where
    // it can be entered.
    pnDepIR->SetHint(t.dependentesCadastro > 0      ? "Dependentes para IR | Cadastro de dependentes"
                     : t.dependentesTerceiro <= 0 ? kDoCadastroOuDependentes
                                                  : kDoCadastro);
    pnClasse->SetCaption(t.codCla > 0 ? std::to_string(t.codCla) + " - " + t.descCla : std::string());
    // A value other than M or F shows as blank.
    pnSexo->SetCaption(t.sexo == "M" ? "Masculino" : t.sexo == "F" ? "Feminino" : std::string());
    pnEmail->SetCaption(t.email);
    pnDataNasc->SetCaption(Data(t.nascimento));
    // The age is the one on the day of the service, not today's, so an old service shows the same
    // age whenever it is opened.
    pnIdade->SetCaption(t.nascimento.IsEmpty() ? std::string() : std::to_string(Idade(t.nascimento, servico_->data)));
}

void TfrCalculoIndividualAutonomo::sgMVMostraDados() {
    sgMV->SetRowCount(2);
    for (int c = 0; c < sgMV->ColCount(); ++c) sgMV->SetCells(c, 1, "");
    // The month is that of the stored service when one is loaded, otherwise the INSS month of the
    // current one; 0 stands for neither.
    const int competencia = gravado_ ? gravado_->DATASERV.GetAnoMes() : servico_ ? servico_->RefInss() : 0;
    const auto vinculos = TTerc_MVincMGR(Db()).Select_Calc(Empresa(), Colaborador(), competencia);
    int linha = 1;
    for (const TTerc_MVinc& v : vinculos) {
        // Grows the grid as links arrive without going below two rows: the first link uses row 1
        // and keeps 2 rows, the second uses row 2 and makes 3.
        sgMV->SetRowCount(std::max(2, linha + 1));
        // A link with a company not registered here has no code, and is identified by the
        // responsible CNPJ.
        sgMV->SetCells(0, linha, v.empresa > 0 ? std::to_string(v.empresa) + " - " + v.nomeEmpresa : v.cnpjResponsavel);
        sgMV->SetCells(1, linha, v.colaborador > 0 ? std::to_string(v.colaborador) + " - " + v.nomeColaborador : std::string());
        sgMV->SetCells(2, linha, Texto(v.baseInss));
        sgMV->SetCells(3, linha, Texto(v.valorInss));
        ++linha;
    }
}

// The loaded flag decides the source: the verbas read with the stored calculation, or those held
// by the engine. The places that start a calculation must clear the flag first, or the old verbas
// would be shown.
TVerbasCalc TfrCalculoIndividualAutonomo::VerbasDoCalculo() { return FCarregou ? armazenadas_ : FCalculo->GetVerbasCalc(); }

// The engine exists from FormCreate on, so it is tested before use; without it nothing is pending.
bool TfrCalculoIndividualAutonomo::TemCalculoPendente() const { return FCalculo && FCalculo->Pendentes() > 0; }

void TfrCalculoIndividualAutonomo::SaiDoCalculo() {
    if (FCalculo) FCalculo->FreeCalc();
}

void TfrCalculoIndividualAutonomo::RollbackCalculo() { FCalculo->RollbackCalculo(); }

// The list from the grid is not used: what is saved is the calculation the engine holds, edited
// verbas having reached it through RecalculaFolha. It is written in the screen's transaction.
void TfrCalculoIndividualAutonomo::GravaFolha(const TListaVerbasGrid&) { FCalculo->CommitCalculo(Transacao()); }

// The calculation, its verbas and the CPF's memory go first, in the deletion's one transaction;
// the exclusion of the eSocial demonstrative is recorded after them, in its month reopened first
// when the eSocial had closed it.
void TfrCalculoIndividualAutonomo::ExcluiFolha() {
    TCalculo_Autonomo::ExcluiCalc(Transacao(), Empresa(), Colaborador(), Servico());
    // The exclusion is sent when a stored calculation is loaded and has a demonstrative; one
    // without it has nothing to exclude.
    if (gravado_ && !gravado_->IDDEMONSTRATIVO.empty()) {
        // The month tested, the one reopened and the one declared in the exclusion are the same:
        // the INSS month kept in the stored calculation, not the one on the screen.
        if (TevtFechaEvPerZorel::EstaFechado(Transacao(), Empresa(), gravado_->REFINSSSERV, false))
            ReabrePeriodo(TReferencia_VEK(gravado_->REFINSSSERV).GetPriDiaToDate());
        TevtPadraoVEK exclusao(Db(), this);
        exclusao.SetTransacao(Transacao());
        exclusao.SetCodigoEmpresa(Empresa());
        // The contributor's code goes in the third-party field, while the advance screen sets the
        // employee one.
        exclusao.FCodigoTerceiro = Colaborador();
        exclusao.SetInconsistencia(*InconsistenciasCalc);
        exclusao.FMostrarMensagemFechamento = true;
        exclusao.ExecuteExclusaoRemun(gravado_->IDDEMONSTRATIVO, 0, gravado_->REFINSSSERV, 0);
    }
}

// Shared by the entries for saving and deleting, so both describe the service alike. Without a
// loaded service the description is left empty.
std::string TfrCalculoIndividualAutonomo::LinhaServico() const {
    const std::string descricao = servico_ ? TLancamentoServicoMGR::Descricao(*servico_) : std::string();
    return "Serviço: " + std::string(Trim(edCodServ->Text())) + " - " + descricao + " " + pnDataServ->Caption();
}

// The service is calculated on the day it was rendered: the lock tests that day (none for a service
// not entered, which PodeEntrarGrid refuses).
TDateTime_VEK TfrCalculoIndividualAutonomo::GetDataBloqueio() const {
    // Read from the database and not from the cached entry, because the lock is tested before
    // PodeEntrarGrid has refreshed it.
    const std::optional<TLancamentoServico> servico = TLancamentoServicoMGR(Db()).getDadosServico(Empresa(), Colaborador(), Servico());
    return servico ? servico->data : TDateTime_VEK();
}

// The eSocial declares a service in the month it was rendered.
TDateTime_VEK TfrCalculoIndividualAutonomo::GetDataFechamento() const {
    // Without a loaded service the base screen's closing date is used.
    return servico_ ? servico_->data.FirstDayOfMonth() : TfrPadraoCalc_Individual::GetDataFechamento();
}

void TfrCalculoIndividualAutonomo::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalc_Individual::SetDadosLogGrava(linhas);
    linhas.push_back(LinhaServico());
    linhas.push_back("Competência: " + edRef->Text());
    linhas.push_back("Líquido: " + FLiquido.ToString(2));
}

void TfrCalculoIndividualAutonomo::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalc_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(LinhaServico());
}

// The contributor's recurring services give their entries up to the working competence as soon
// as he is chosen, so that the service edit finds them.
void TfrCalculoIndividualAutonomo::LancaServicosPeriodicos() {
    // Needs both codes, since the launch is for one contributor of one company.
    if (Empresa() <= 0 || Colaborador() <= 0) return;
    const auto resultado =
        TLancamentoServicoPeriodoMGR(Db(), Host().WP_REFERENCIA()).LancaServicos(Empresa(), Colaborador(), 0, {}, {});
    // The message window opens when some launch was refused, and then gives the reasons as
    // warnings; a launch without refusals goes unannounced.
    if (resultado.recusados.empty()) return;
    for (const std::string& motivo : resultado.recusados) InconsistenciasCalc->Add_Atencao(motivo);
    InconsistenciasCalc->Execute();
}

bool TfrCalculoIndividualAutonomo::AbreCalculoGeral(TComponent* owner) { return AbreComEmpresa("TfrCalculoGeralAutonomo", owner); }

// The consult takes its competence from an edit, so the working month is put in the hidden one
// before the list is made.
void TfrCalculoIndividualAutonomo::ClickConsulta() {
    edRef->SetData_AnoMesBD(Host().WP_REFERENCIA());
    TListaObj lista;
    for (TObject* o : std::initializer_list<TObject*>{edCODEMP, edCODCOL, edRef}) lista.Add(o);
    TPackages_Padrao_VEK::CarregaFormParamsObj(GetConsultaCalculosFormName(), this, lista);
}

// After the frame's objects, twelve of the service for the bases consult, each found by its class:
// the other links and the contributor's earlier services of the service month (INSS) and of the
// payment month (IRRF), his FGTS/GPS data, the service date, the service, its hour and payment
// date, and what the CPF's other contracts based for INSS and for IRRF.
void TfrCalculoIndividualAutonomo::SetListaObjBases(TListaObj& lista) {
    TfrPadraoCalc_Individual::SetListaObjBases(lista);
    const std::optional<TLancamentoServico> servico = TLancamentoServicoMGR(Db()).getDadosServico(Empresa(), Colaborador(), Servico());
    // When the service does not exist, an empty one and months of 0 are used, so the list keeps
    // the same number and order of objects.
    const TLancamentoServico s = servico.value_or(TLancamentoServico{});
    const int refServ = servico ? s.RefInss() : 0;
    const int refPagServ = servico ? s.RefIr() : 0;
    const TCalculoAutonomoMGR calculos(Db());
    const TKPXF_EMP_MV_AUT_CALCMGR contratos(Db());
    // The contributor already loaded is preferred; otherwise he is read here. If he is not found
    // the CPF is empty, and the two selections by CPF still run with it.
    const std::optional<TTerceiroAutonomo> terceiro = terceiro_ ? terceiro_ : TTercMGR(Db()).Carrega(Colaborador());
    const std::string cpf = terceiro ? terceiro->cpf : std::string();
    lista.Add(std::make_shared<TCopiaNaLista<std::vector<TTerc_MVinc>>>(
        TTerc_MVincMGR(Db()).Select_Calc(Empresa(), Colaborador(), refServ)));
    lista.Add(std::make_shared<TCopiaNaLista<TCalculoAutonomoMGR::MVAutonomo>>(
        calculos.Select_Calc_MVINSS(Empresa(), Colaborador(), s.data, s.hora, Servico())));
    // The IRRF selection also receives the payment date, because the tax follows the month of
    // payment; the INSS one above goes by the service date.
    lista.Add(std::make_shared<TCopiaNaLista<TCalculoAutonomoMGR::MVAutonomo>>(
        calculos.Select_Calc_MVIRRF(Empresa(), Colaborador(), s.pagamento, s.data, s.hora, Servico())));
    lista.Add(std::make_shared<TCopiaNaLista<TTerc_FgtsGps>>(TTerc_FgtsGpsMGR(Db()).Select_Calc(Colaborador(), refServ)));
    lista.Add(pnDataServ);
    lista.Add(edCodServ);
    lista.AddString(s.hora);
    lista.AddDate(s.pagamento);
    lista.Add(std::make_shared<TCopiaNaLista<TKPXF_EMP_MV_AUT_CALCMGR::Selecao>>(
        contratos.Select_INSS_MC_Consulta(cpf, refServ, Colaborador())));
    lista.Add(std::make_shared<TCopiaNaLista<TKPXF_EMP_MV_AUT_CALCMGR::Selecao>>(
        contratos.Select_IRRF_MC_Consulta(cpf, Empresa(), Colaborador(), refPagServ)));
    // the contributor's services of the service month and of the payment month, one by one
    lista.Add(std::make_shared<TCopiaNaLista<TServicosAutonomoMes>>(TServicosAutonomoMes::DoMesInss(Db(), Colaborador(), refServ)));
    lista.Add(std::make_shared<TCopiaNaLista<TServicosAutonomoMes>>(TServicosAutonomoMes::DoMesIr(Db(), Colaborador(), refPagServ)));
}

// Puts a contributor of the list in the edit and leaves the service at zero with the focus on it,
// so that the person chooses the service. Nothing is calculated here.
void TfrCalculoIndividualAutonomo::CarregaFolhaBotoes(size_t indice) {
    if (FDAOAutonomo.empty()) return;
    // An index beyond the end falls on the last contributor: 7 in a list of 5 becomes 4. The empty
    // list was left above, as its size minus one would wrap round to a huge number.
    registro_ = std::min(indice, FDAOAutonomo.size() - 1);
    edCODCOL->Vale(FDAOAutonomo[registro_].first);
    edCODCOL->AtualizaDescricao();
    edCodServ->Vale(0);
    if (edCodServ->CanFocus()) edCodServ->SetFocus();
}

// The list is read again for each move, so it follows the company and the services as they are
// now. An empty list leaves the fields alone.
void TfrCalculoIndividualAutonomo::PrimeiroRegistro() {
    FDAOAutonomo = TTercMGR(Db()).Select_Processo_Calc(Host().WP_REFERENCIA(), Empresa());
    CarregaFolhaBotoes(0);
}

void TfrCalculoIndividualAutonomo::UltimoRegistro() {
    FDAOAutonomo = TTercMGR(Db()).Select_Processo_Calc(Host().WP_REFERENCIA(), Empresa());
    // The list is tested before the subtraction, since the size is unsigned and 0 - 1 would not be
    // negative.
    if (!FDAOAutonomo.empty()) CarregaFolhaBotoes(FDAOAutonomo.size() - 1);
}

// Goes by code and not by the last position, so it works after a code was typed that is not in the
// list. With 10, 20 and 30 listed and 15 typed, it moves to 20; from 30 it stays. This counts on
// the list being in ascending order.
void TfrCalculoIndividualAutonomo::ProximoRegistro() {
    FDAOAutonomo = TTercMGR(Db()).Select_Processo_Calc(Host().WP_REFERENCIA(), Empresa());
    // from the contributor typed: the next code of the list
    const auto proximo = std::find_if(FDAOAutonomo.begin(), FDAOAutonomo.end(), [&](const auto& t) { return t.first > Colaborador(); });
    if (proximo != FDAOAutonomo.end()) CarregaFolhaBotoes(static_cast<size_t>(proximo - FDAOAutonomo.begin()));
}

// The mirror of ProximoRegistro: searches from the end for the first smaller code, again counting
// on ascending order.
void TfrCalculoIndividualAutonomo::RegistroAnterior() {
    FDAOAutonomo = TTercMGR(Db()).Select_Processo_Calc(Host().WP_REFERENCIA(), Empresa());
    const auto anterior = std::find_if(FDAOAutonomo.rbegin(), FDAOAutonomo.rend(), [&](const auto& t) { return t.first < Colaborador(); });
    // Turns the reverse position into an index from the start. With 10, 20 and 30 listed and 30 on
    // the screen, 20 is found one step from the end: rend minus it is 2, less 1 gives index 1.
    if (anterior != FDAOAutonomo.rend()) CarregaFolhaBotoes(static_cast<size_t>(FDAOAutonomo.rend() - anterior - 1));
}

// Ctrl+PageDown / Ctrl+PageUp walk the contributors with services of the month.
void TfrCalculoIndividualAutonomo::FormKeyDown(uint16_t& key, TShiftState shift) {
    // The comparison asks for Ctrl alone, so the same keys with Shift or Alt as well go on to the
    // base screen.
    if (shift == ssCtrl && (key == VK_NEXT || key == VK_PRIOR)) {
        if (key == VK_NEXT) ProximoRegistro();
        else RegistroAnterior();
        // The key is consumed, even when there was no further contributor to move to, so the page
        // keys do not scroll the focused control too.
        key = 0;
        return;
    }
    TfrPadraoCalc_Individual::FormKeyDown(key, shift);
}

}  // namespace pm
