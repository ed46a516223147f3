/*
 * Runs the payslip report screen, from its option fields to the printed, exported and e-mailed
 * slips. The payroll kind and the model decide which fields are enabled, and both change handlers
 * share the small rule methods. A run starts in spPreviaImpressaoClick: PodeExecutar checks the
 * fields, Filtros copies them into a plain structure and CarregaDados fills linhas_.
 * MontaRelatorio then moves those rows into dados_, so linhasNoRelatorio_ records which of the two
 * holds them. While the report prints, it asks back through ValorUsuario and UserFunction. The
 * output hooks read company and employee out of the key that GetQuebraFormula describes.
 */
#include "reports/TfrRelatorioReciboFolha.h"

#include <algorithm>
#include <map>

#include "platform/core/CpfCnpj.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/conferencia/ConferenciaTolve.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/staff/company/TUtil_SenhaArquivoPDF.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/staff/managers/TRH_COLCON_DOCREFMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TNumeroVias_Padrao_VEK.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/ProjetoDebug.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/vekcontrols/TfrEnvioEmailRelatorio.h"
#include "reports/ChavesQuebra.h"
#include "reports/ComumRelatorios.h"
#include "reports/PacoteXml.h"
#include "reports/TCompetenciasAgrupadas.h"
#include "reports/TApagaConferenciaRelatorio.h"
#include "reports/TConsultaEmpresaRelatorio.h"
#include "reports/TGravaValorRelatorioEmpresas.h"
#include "reports/TConsultaReciboFolha.h"
#include "reports/TFiltrosReciboFolha.h"
#include "reports/TFontesViasRecibo.h"
#include "reports/TLayoutReciboFolha.h"
#include "reports/TLinhasBancoRecibo.h"
#include "reports/TModeloReciboFolha.h"
#include "reports/TViasReciboFolha.h"

namespace pm {
namespace {

// Kinds that a rule in this screen tests have a name here; the remaining kinds appear as plain
// codes in kTiposFolha.
constexpr int kFolhaNormal = 1, kAdiantamentoSalarial = 6, kComplementar = 7, kAvulsa = 8, kAgrupada = 17;

// Pairs the text shown in the payroll kind combo with the code the queries and rules work with.
struct TipoFolhaItem {
    const char* texto;
    int codigo;
};
// The order is part of the contract: a combo position is used as an index into this table, goes
// into file names, selects the message type and is compared with 5 in COMPRELQTZ. Inserting or
// moving an entry changes all of these.
constexpr TipoFolhaItem kTiposFolha[] = {{"Folha normal", kFolhaNormal},
                                         {"Adiantamento 13º salário", 3},
                                         {"13º salário", 4},
                                         {"Complemento 13º salário", 5},
                                         {"Adiantamento salarial", kAdiantamentoSalarial},
                                         {"Folha complementar", kComplementar},
                                         {"Folha avulsa", kAvulsa},
                                         {"Folha complementar (valores agrupados)", kAgrupada}};
constexpr int kSituacaoTodos = 1;  // "Todos", in the situation combo

// These names are compared with text already passed through Trim and ToUpper, so a lower-case
// letter here would stop the match.
constexpr std::string_view kPreImpresso2 = "RECIBO PRÉ IMPRESSO 2";
constexpr std::string_view kMeiaPagina = "PRO LABORE MEIA PÁGINA";
constexpr std::string_view kProLabore = "RECIBO DE PRO LABORE";
constexpr std::string_view kComData = "RECIBO VERDE COMPRIMIDO COM DATA";

constexpr const char* kSemCompetencia = "Competência não pode ficar vazia!";
constexpr const char* kSemData = "Data não informada!";
constexpr const char* kReferenciaMenor = "A referência final não pode ser menor que a referência inicial";
constexpr const char* kDataMenor = "A data final não pode ser menor que a data inicial";
constexpr const char* kTela = "frRelatorioReciboFolha";
constexpr const char* kReciboIntermitente = "TfrRelatorioReciboIntermitente";

// The competence's digits as month and year: "032026".
constexpr const char* kMesAno =
    "Copy(FormatCompetencia(Dados.Referencia_Folha), 1, 2) + Copy(FormatCompetencia(Dados.Referencia_Folha), 4, 4)";

// Drops blanks so that a payroll kind can be part of a file name: "FOLHA NORMAL" becomes
// "FOLHANORMAL". Other characters, accents included, stay.
std::string SemEspacos(std::string_view texto) {
    std::string s;
    for (char c : texto)
        if (c != ' ') s += c;
    return s;
}

}  // namespace

// Creates the controls, then ties them to their rules. The two change handlers are called by hand
// at the very end, because they touch controls from both groups and would meet null pointers if
// run earlier.
TfrRelatorioReciboFolha::TfrRelatorioReciboFolha(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Recibo de salário");
    SetNameFormRel(kTela);
    lbModelo = Add<TLabel>("lbModelo");
    lbModelo->SetCaption("Modelo:");
    cbModelo = Add<TComboReportSelect_VEK>("cbModelo");
    // The model's name serves as both the shown text and the report id, which is why
    // NomeModeloTexto and NomeModeloIdentificador normally agree.
    for (const TModeloReciboFolha& m : TModeloReciboFolha::Todos()) cbModelo->AddReport(std::string(m.nome), std::string(m.nome));
    cbModelo->SetItemIndex(cbModelo->Items().IndexOf(std::string(TModeloReciboFolha::Padrao().nome)));
    cbModelo->OnChange = Method(this, &TfrRelatorioReciboFolha::cbModeloChange);
    cbModelo->OnExit = Method(this, &TfrRelatorioReciboFolha::cbModeloExit);
    lbTipoFolha = Add<TLabel>("lbTipoFolha");
    lbTipoFolha->SetCaption("Tipo de folha:");
    cbTipoFolha = Add<TComboBox>("cbTipoFolha");
    cbTipoFolha->SetStyle(TComboBoxStyle::csDropDownList);
    // Kinds without a slip stay in the combo, since leaving them out would shift the positions
    // away from kTiposFolha. They are named in the hint instead, and PodeExecutar refuses them.
    std::string indisponiveis;
    for (const TipoFolhaItem& t : kTiposFolha) {
        cbTipoFolha->Items().Add(t.texto);
        if (!TipoDisponivel(t.codigo)) indisponiveis += std::string(indisponiveis.empty() ? "" : ", ") + "\"" + t.texto + "\"";
    }
    if (!indisponiveis.empty())
        cbTipoFolha->SetHint("Recibo ainda não disponível: " + indisponiveis + ", que não têm cálculo no módulo.");
    cbTipoFolha->SetItemIndex(0);
    cbTipoFolha->OnChange = Method(this, &TfrRelatorioReciboFolha::cbTipoFolhaChange);
    lbReferencia = Add<TLabel>("lbReferencia");
    edREFFN = Add<TEdit_Date_Padrao_VEK>("edREFFN");
    edREFFN->SetHint(kDicaCompetencia);
    edREFFN->OnExit = Method(this, &TfrRelatorioReciboFolha::edREFFNExit);
    lbRefPagamento = Add<TLabel>("lbRefPagamento");
    edRefPagamento = Add<TEdit_Date_Padrao_VEK>("edRefPagamento");
    edRefPagamento->SetHint(kDicaCompetencia);
    edRefPagamento->OnExit = Method(this, &TfrRelatorioReciboFolha::edRefPagamentoExit);
    lbCODTCA = Add<TLabel>("lbCODTCA");
    lbCODTCA->SetCaption("Tipo folha avulsa:");
    edCODTCA = Add<TEdit_Codigo_Search_VEK>("edCODTCA");
    edCODTCA->SetPesquisa("KPX_BASE_TTIPOCALCAVUL", "BDCODTCA", "BDDESCTCA");
    // Several loose-payroll types may be chosen at once; Filtros passes the selection on as a
    // filter.
    edCODTCA->SetMultiSelecao(true);

    gbOpcoes = Add<TGroupBox>("gbOpcoes");
    gbOpcoes->SetCaption("Opções de impressão");
    lbImagem = Add<TLabel>("lbImagem", gbOpcoes);
    lbImagem->SetCaption("Imagem:");
    cbImagem = Add<TComboBox>("cbImagem", gbOpcoes);
    cbImagem->SetStyle(TComboBoxStyle::csDropDownList);
    // The position in this combo is what imagens_.Carrega receives, so the items must keep the
    // order of kItens.
    for (const char* item : TImagensRecibo::kItens) cbImagem->Items().Add(item);
    cbImagem->SetItemIndex(0);
    lbVias = Add<TLabel>("lbVias", gbOpcoes);
    lbVias->SetCaption("Número de vias:");
    edVias = Add<TNumeroVias_Padrao_VEK>("edVias", gbOpcoes);
    lbDataImpressao = Add<TLabel>("lbDataImpressao", gbOpcoes);
    lbDataImpressao->SetCaption("Data impressão:");
    edDataImpressao = Add<TEdit_Date_Padrao_VEK>("edDataImpressao", gbOpcoes);
    edDataImpressao->SetTipo(TTipoData::tdData);
    // Creates a box inside gbOpcoes with its caption and starting tick, and hands it back for the
    // member that keeps it.
    auto caixa = [&](const char* nome, const char* texto, bool marcada) {
        auto* ck = Add<TCheckBox>(nome, gbOpcoes);
        ck->SetCaption(texto);
        ck->SetChecked(marcada);
        return ck;
    };
    ckDadosBanco = caixa("ckDadosBanco", "Imprimir dados de banco", false);
    ckImprimirCC = caixa("ckImprimirCC", "Imprimir centro de custo", false);
    ckVerbasFerias = caixa("ckVerbasFerias", "Imprimir verbas de férias", true);
    ckDemProvDesc = caixa("ckDemProvDesc", "Imprimir verbas informativas", true);
    ckDemProvDesc->SetHint("Quando marcado imprime as verbas de outros proventos/outros descontos");
    ckZebrado = caixa("ckZebrado", "Zebrado", false);
    ckAgruparCC = caixa("ckAgruparCC", "Agrupar relatório por centros de custos", false);
    ckImpBancoHoras = caixa("ckImpBancoHoras", "Imprimir dados de banco de horas", false);
    ckFucDetalhada = caixa("ckFucDetalhada", "Descrição da função detalhada", false);
    ckFucDetalhada->SetHint("Mostra a descrição detalhada da função");
    ckAliquotaEfetiva = caixa("ckAliquotaEfetiva", "INSS alíquota efetiva", false);
    InfINSS = Add<TSpeedButton>("InfINSS", gbOpcoes);
    InfINSS->SetCaption("Sobre a alíquota efetiva");
    InfINSS->SetHint(kAliquotaEfetiva);
    InfINSS->SetBeside(ckAliquotaEfetiva);
    InfINSS->OnClick = Method(this, &TfrRelatorioReciboFolha::InfINSSClick);

    edCODCOLCON->OnEnter = Method(this, &TfrRelatorioReciboFolha::edCODCOLCONEnter);
    gbcFiltrosRelatorios->OnClick = Method(this, &TfrRelatorioReciboFolha::gbcFiltrosRelatoriosClick);
    ScreenUserConfig->ScreenItems_NOT = {"edCODTPCC", "edDataImpressao"};
    ScreenUserConfig->ScreenItemsEnable = {"edCODCOLCON", "cbTipoFolha", "edREFFN", "edRefPagamento"};
    // A restored loose-payroll type shows its description.
    ScreenUserConfig->AfterLoadComponent = [](TComponent& c) {
        // The callback gets a plain component, so the cast picks out the code search fields. It
        // holds for each such field, not just for edCODTCA.
        if (auto* codigo = dynamic_cast<TEdit_Codigo_Search_VEK*>(&c)) codigo->AtualizaDescricao();
    };

    // The slip has its own heading and foot.
    FCabecalho.FImprimir = false;
    FRodape.FImprimir = false;
    FRodape.FMultiplosRodapes = false;
    SetExportacaoPDFColaborador(true);
    SetExportacaoEmailColaborador(true);
    // Together with company, employee and competence these codes form the key with which an
    // unattended run without slips deletes its checking row.
    FTolve_CodProcesso = 1;
    FTolve_CodAutoThread = 4;
    SetAtivaPDFDivideArquivos(true);
    FTentativasEnvio_VekReport = 1;
    // Both handlers ignore their sender, so null is fine here. They bring the fields into line
    // with the first payroll kind and the default model before the screen is shown.
    cbTipoFolhaChange(nullptr);
    cbModeloChange(nullptr);
}

TfrRelatorioReciboFolha::~TfrRelatorioReciboFolha() = default;

// Asks the query class, so the hint, the check before a run and the query agree on which kinds
// exist.
bool TfrRelatorioReciboFolha::TipoDisponivel(int tipoFolha) { return TConsultaReciboFolha::TipoDisponivel(tipoFolha); }

// Turns the combo position into the payroll code, for example position 4 into 6. No selection
// gives 0, a code that no entry of the table uses.
int TfrRelatorioReciboFolha::TipoFolha() const {
    const int i = cbTipoFolha->ItemIndex();
    return i >= 0 && i < static_cast<int>(std::size(kTiposFolha)) ? kTiposFolha[i].codigo : 0;
}

std::string TfrRelatorioReciboFolha::ComplementoTarefa() const { return cbTipoFolha->Text(); }
std::string TfrRelatorioReciboFolha::ComplementoProtocolo() const { return cbTipoFolha->Text(); }

// Prefers the report id and falls back to the visible text when the id is empty. The result is
// trimmed and in upper case, ready to be compared with the model names above.
std::string TfrRelatorioReciboFolha::NomeModeloIdentificador() const {
    const std::string id = cbModelo->getReportItems();
    return ToUpper(Trim(id.empty() ? cbModelo->Text() : id));
}
// Looks at the visible text alone, unlike NomeModeloIdentificador. The vacation rule, the filters
// and the bank lines work with this one.
std::string TfrRelatorioReciboFolha::NomeModeloTexto() const { return ToUpper(Trim(cbModelo->Text())); }
const TModeloReciboFolha& TfrRelatorioReciboFolha::Modelo() const { return TModeloReciboFolha::Busca(NomeModeloIdentificador()); }

// The calculation screens open the slip with their company, employee and competence edits and
// the payroll kind.
void TfrRelatorioReciboFolha::SetListaObj(const TListaObj& lista) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::SetListaObj(lista);
    // The list is positional: company, employee, competence, payroll kind. A shorter list is left
    // to the base class, and an entry that is null or blank leaves its field as it was.
    if (lista.Count() < 4) return;
    if (auto* empresa = lista.As<TEdit>(0); empresa != nullptr && !Trim(empresa->Text()).empty())
        edCODEMP->SetText(empresa->Text());
    if (auto* colaborador = lista.As<TEdit>(1); colaborador != nullptr && !Trim(colaborador->Text()).empty()) {
        edCODCOLCON->SetText(colaborador->Text());
        edCODCOLCON->AtualizaDescricao();
    }
    // The kind is applied before the date, although it comes after it in the list.
    // cbTipoFolhaChange may change the date field's kind, clear it or disable it, and would
    // otherwise wipe the competence just filled in.
    if (auto* tipo = lista.As<TInteger_VEK>(3); tipo != nullptr)
        for (size_t i = 0; i < std::size(kTiposFolha); ++i)
            if (kTiposFolha[i].codigo == tipo->GetValor()) {
                cbTipoFolha->SetItemIndex(static_cast<int>(i));
                cbTipoFolhaChange(cbTipoFolha);
            }
    if (auto* data = lista.As<TEdit_Date_Padrao_VEK>(2); data != nullptr && !data->IsEmpty() && edREFFN->Enabled())
        edREFFN->SetData_AnoMesBD(data->GetReferencia().GetAnoMesDB());
    // Copied after the fields are filled, so the values describe what the screen ended up with and
    // not what the list brought.
    FTolve_CodEmp = EmpresaInformada();
    FTolve_CodCol = ColaboradorInformado();
    FTolve_Referencia = edREFFN->GetData_AnoMesBD();
}

void TfrRelatorioReciboFolha::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODEMPExit(sender);
    // A company's default leaves the e-mail and the report portal as the person has them.
    const int empresa = EmpresaInformada();
    // Both names are taken out first, so moving from a company with a stored default to one
    // without it lifts the exclusion again.
    FListCompIgnore.erase("spEnviarEmail");
    FListCompIgnore.erase("spPublicar");
    if (empresa > 0 && ScreenUserConfig->ExistConfigReport(Servico<DbContext>(), empresa)) {
        FListCompIgnore.insert("spEnviarEmail");
        FListCompIgnore.insert("spPublicar");
    }
}

void TfrRelatorioReciboFolha::edCODCOLCONEnter(TObject*) { SetCaption("Recibo de salário"); }

void TfrRelatorioReciboFolha::edCODCOLCONExit(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::edCODCOLCONExit(sender);
}

// Only the half page and the plain pro-labore leave the vacation verbas out of their rules: the
// box means something for the kinds that pay vacation verbas.
void TfrRelatorioReciboFolha::RegraVerbasFerias() {
    const int tipo = TipoFolha();
    // Kinds 1, 7 and 17 qualify, unless the half-page model is chosen. The answer depends on both
    // combos, which is why both change handlers call this rule.
    const bool habilita = (tipo == kFolhaNormal || tipo == kComplementar || tipo == kAgrupada) && NomeModeloTexto() != kMeiaPagina;
    ckVerbasFerias->SetEnabled(habilita);
    // The tick goes away together with the enabling, because Filtros reads the tick even from a
    // disabled box.
    if (!habilita) ckVerbasFerias->SetChecked(false);
}

// The grouped complementary payroll is of everyone paid on the day: the situation is "Todos".
void TfrRelatorioReciboFolha::RegraSituacao() {
    if (TipoFolha() == kAgrupada) {
        if (cbSitFunc->Enabled()) FSitFuncAnt = cbSitFunc->ItemIndex();
        cbSitFunc->SetItemIndex(kSituacaoTodos);
        // Focus moves on before the combo is disabled, so it does not remain on a control that can
        // no longer take input.
        if (FocusedControl() == cbSitFunc) SelectNext(cbSitFunc, true);
        cbSitFunc->SetEnabled(false);
    } else {
        // Restores the remembered situation when coming back from the grouped payroll. A negative
        // value means that there is nothing to restore.
        if (!cbSitFunc->Enabled() && FSitFuncAnt >= 0) cbSitFunc->SetItemIndex(FSitFuncAnt);
        cbSitFunc->SetEnabled(true);
    }
    lbDEFFISICOCOL->SetEnabled(cbSitFunc->Enabled());
}

// Gives the two date fields the kind and caption the payroll needs, then decides what is enabled.
// Advance and loose payrolls take a range of days, the grouped one a single payment day, the
// complementary one two competences and the others one competence.
void TfrRelatorioReciboFolha::cbTipoFolhaChange(TObject*) {
    const int tipo = TipoFolha();
    const TReferencia_VEK atual(Host().WP_REFERENCIA());
    // A field that keeps its kind and its meaning keeps what was typed in it; another is cleared.
    const auto campo = [](TEdit_Date_Padrao_VEK& edit, TLabel& rotulo, TTipoData tipoData, const char* legenda) {
        // The old caption is compared before the new one is set. Going from "Data final:" to "Data
        // de pagamento:" keeps the kind tdData, so only the caption shows that the typed day now
        // means something else.
        if (edit.Tipo() != tipoData || rotulo.Caption() != legenda) edit.SetTipo(tipoData);
        rotulo.SetCaption(legenda);
    };
    if (tipo == kAdiantamentoSalarial || tipo == kAvulsa) {
        campo(*edREFFN, *lbReferencia, TTipoData::tdData, "Data inicial:");
        campo(*edRefPagamento, *lbRefPagamento, TTipoData::tdData, "Data final:");
        // The salary advance starts with the whole month of the session: for March 2026, from
        // 01/03 to 31/03. The loose payroll gets no preset here.
        if (tipo == kAdiantamentoSalarial) {
            edREFFN->SetData(atual.GetPriDiaToDate());
            edRefPagamento->SetData(atual.GetUltDiaToDate());
        }
    } else {
        campo(*edREFFN, *lbReferencia, TTipoData::tdCompetencia, "Competência:");
        if (tipo == kAgrupada)
            campo(*edRefPagamento, *lbRefPagamento, TTipoData::tdData, "Data de pagamento:");
        else
            campo(*edRefPagamento, *lbRefPagamento, TTipoData::tdCompetencia, "Competência pagamento:");
    }
    // The grouped payroll gathers several competences, so the competence field is cleared and
    // closed. Code that needs a month then reads edRefPagamento, as Filtros does.
    edREFFN->SetEnabled(tipo != kAgrupada);
    lbReferencia->SetEnabled(tipo != kAgrupada);
    if (tipo == kAgrupada) edREFFN->Clear();
    // For the other kinds the payment field keeps its caption but is closed, and
    // fVerificaReferencia skips the comparison because the field cannot take focus.
    const bool pagamento = tipo == kAdiantamentoSalarial || tipo == kComplementar || tipo == kAvulsa || tipo == kAgrupada;
    edRefPagamento->SetEnabled(pagamento);
    lbRefPagamento->SetEnabled(pagamento);
    // The date fields above follow the kind even while the company's default is marked. The rules
    // below wait until the default is released, when AposConfigPadrao runs this method again.
    if (ConfigPadraoMarcada()) return;
    edCODTCA->SetEnabled(tipo == kAvulsa);
    lbCODTCA->SetEnabled(tipo == kAvulsa);
    // Codes left from a loose payroll are removed, so they do not linger in a field that is now
    // closed.
    if (tipo != kAvulsa) edCODTCA->Clear();
    RegraVerbasFerias();
    RegraSituacao();
}

// Opened from the menu, the slips are of the competence the person works in.
void TfrRelatorioReciboFolha::FormShow() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormShow();
    // A kind with a date range or without a competence keeps its own preset.
    if (edREFFN->Enabled() && edREFFN->Tipo() == TTipoData::tdCompetencia) IniciaCompetenciaDaSessao(*edREFFN);
}

// Only the dated model prints the print date: it starts at today's date.
void TfrRelatorioReciboFolha::cbModeloChange(TObject*) {
    if (ConfigPadraoMarcada()) return;
    const TModeloReciboFolha& modelo = Modelo();
    const std::string nome = NomeModeloIdentificador();
    const bool matricial = modelo.Matricial();
    // A dot-matrix form prints neither pictures nor shading; its footer is the company's own.
    if (matricial) cbImagem->SetItemIndex(0);
    if (matricial) ckZebrado->SetChecked(false);
    for (TControl* c : std::initializer_list<TControl*>{cbImagem, lbImagem, ckZebrado}) c->SetEnabled(!matricial);
    // GetRodapePersonalizacao looks up the company's footer only when this flag is set.
    if (matricial) FConfigRelatorio.FPersonalizacaoRodape = true;
    ckImprimirCC->SetEnabled(true);
    const bool semCentro = nome == kPreImpresso2 || nome == kMeiaPagina;
    // The ticks are removed as well as the boxes disabled, because Filtros copies the ticks
    // without asking whether the boxes are enabled.
    for (TCheckBox* ck : {ckImprimirCC, ckAgruparCC}) {
        if (semCentro) ck->SetChecked(false);
        ck->SetEnabled(!semCentro);
    }
    // The half page leaves room for neither pictures nor the hours balance, so the picture combo
    // is closed here whether or not the model is dot matrix.
    if (nome == kMeiaPagina) {
        cbImagem->SetItemIndex(0);
        cbImagem->SetEnabled(false);
        lbImagem->SetEnabled(false);
        ckImpBancoHoras->SetChecked(false);
    }
    ckImpBancoHoras->SetEnabled(nome != kMeiaPagina);
    // The vacation box depends on the model too, so its rule runs again after each model change.
    RegraVerbasFerias();
    const bool comData = nome == kComData;
    edDataImpressao->SetEnabled(comData);
    lbDataImpressao->SetEnabled(comData);
    // Each pass through this method puts today's date back, also over a date typed earlier. For
    // other models the field is emptied, and MontaRelatorio then prints no date.
    if (comData)
        edDataImpressao->SetData(Host().DataAtual());
    else
        edDataImpressao->Clear();
    // The plain pro-labore joins the half page here: neither offers the effective INSS rate.
    const bool semAliquota = nome == kMeiaPagina || nome == kProLabore;
    if (semAliquota) ckAliquotaEfetiva->SetChecked(false);
    ckAliquotaEfetiva->SetEnabled(!semAliquota);
}

// Applies the half-page rules once more when the combo is left, this time from its visible text,
// while cbModeloChange goes by the report id.
void TfrRelatorioReciboFolha::cbModeloExit(TObject*) {
    if (ConfigPadraoMarcada()) return;
    if (NomeModeloTexto() == kMeiaPagina) {
        cbImagem->SetItemIndex(0);
        cbImagem->SetEnabled(false);
        lbImagem->SetEnabled(false);
        ckVerbasFerias->SetChecked(false);
        ckImpBancoHoras->SetChecked(false);
        ckImpBancoHoras->SetEnabled(false);
    } else {
        ckImpBancoHoras->SetEnabled(true);
    }
    RegraVerbasFerias();
}

// An empty competence is kept as 0, so a value from an earlier entry does not stay behind.
void TfrRelatorioReciboFolha::edREFFNExit(TObject*) { FTolve_Referencia = edREFFN->IsEmpty() ? 0 : edREFFN->GetData_AnoMesBD(); }

void TfrRelatorioReciboFolha::edRefPagamentoExit(TObject*) {
    if (edRefPagamento->Inconsistente() || edRefPagamento->GetExitAcima()) return;
    // The person has already been told what is wrong, so Abort stops the exit without a second
    // message.
    if (!fVerificaReferencia()) Abort();
}

// The end of the range not before its start; false after telling so, the focus on the end.
bool TfrRelatorioReciboFolha::fVerificaReferencia() {
    // With a closed, empty or invalid field there is nothing to compare, and the answer is true.
    // Missing values are the business of the other checks in PodeExecutar.
    if (!edRefPagamento->CanFocus() || edRefPagamento->IsEmpty() || edREFFN->IsEmpty() || !edREFFN->ValidaData() ||
        !edRefPagamento->ValidaData())
        return true;
    const bool competencia = edRefPagamento->Tipo() == TTipoData::tdCompetencia;
    // Competences are compared by month and days by full date; equal ends pass. A range from 01/03
    // to 28/02 of the same year fails, while 01/03 to 01/03 is accepted.
    const bool menor = competencia ? edRefPagamento->GetData_AnoMesBD() < edREFFN->GetData_AnoMesBD()
                                   : edRefPagamento->GetData() < edREFFN->GetData();
    if (!menor) return true;
    Informa(competencia ? kReferenciaMenor : kDataMenor);
    // An unattended run has nobody at the screen, so the focus is left alone.
    if (!FProcessoRoboSemDlg && edRefPagamento->CanFocus()) edRefPagamento->SetFocus();
    return false;
}

void TfrRelatorioReciboFolha::gbcFiltrosRelatoriosClick(TObject*) {
    if (ConfigPadraoMarcada())
        for (TControl* c : std::initializer_list<TControl*>{edCODCLA, cbSitFunc, edCODSINTRAB, edCODTPCC, edCODTFUC})
            c->SetEnabled(false);
    RegraSituacao();
}

void TfrRelatorioReciboFolha::InfINSSClick(TObject*) { DlgInfOk(this, kAliquotaEfetiva); }

void TfrRelatorioReciboFolha::spConfigPadraoRelClick(TObject* sender) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spConfigPadraoRelClick(sender);
    // Read after the base class has handled the click, so the field holds the new state.
    FConfigPadraoMarcada = ConfigPadraoMarcada();
}

// Freed from the default, the screen's rules decide again what is enabled.
void TfrRelatorioReciboFolha::AposConfigPadrao() {
    if (ConfigPadraoMarcada()) return;
    cbTipoFolhaChange(cbTipoFolha);
    cbModeloChange(cbModelo);
}

// Called before the base class saves the settings, so the employee picked for one run does not
// become part of the company's default.
void TfrRelatorioReciboFolha::ZeraCamposConfiguracaoPadrao() { edCODCOLCON->Clear(); }

void TfrRelatorioReciboFolha::mmSalvarConfigClick(TObject* sender) {
    ZeraCamposConfiguracaoPadrao();
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::mmSalvarConfigClick(sender);
    // The file type is stored per company, so without a company there is nothing to write.
    if (const int empresa = EmpresaInformada(); empresa > 0) GravaTipoArquivoEmail({empresa});
}

void TfrRelatorioReciboFolha::AfterSaveEmpresasReplicadas(const std::vector<int>& empresas) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::AfterSaveEmpresasReplicadas(empresas);
    GravaTipoArquivoEmail(empresas);
}

// The file type the person last chose in the e-mail dialog of this report (his own choice, the
// same for every company), read once and stored for each company.
void TfrRelatorioReciboFolha::GravaTipoArquivoEmail(const std::vector<int>& empresas) {
    if (empresas.empty()) return;
    // The dialog is created just to read its file type combo and is not shown here. The position
    // must be read before the component is destroyed.
    auto* dialogo = Create<TfrEnvioEmailRelatorio>(this, std::string(kTela), false);
    const int tipo = dialogo->cbTipoArq->ItemIndex();
    DestroyComponent(dialogo);
    // What is stored is the position in the dialog's combo, as text, so the order of the items
    // there gives the stored value its meaning.
    TGravaValorRelatorioEmpresas::Grava(Servico<DbContext>(), empresas, kTela, TfrEnvioEmailRelatorio::kTipoArquivo,
                                        std::to_string(tipo));
}

// A report sequence brings its period: the screen takes it when its months differ.
void TfrRelatorioReciboFolha::BeforeExportarSequencia(const TDateTime_VEK& primeira, const TDateTime_VEK& segunda) {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::BeforeExportarSequencia(primeira, segunda);
    // An unattended run keeps the period it was given.
    if (FProcessoRoboSemDlg) return;
    // Only the month is compared. With 10/03/2026 on the screen, a sequence starting on 01/03/2026
    // changes nothing, while one starting on 01/04/2026 replaces the date.
    if (!primeira.IsEmpty() && TReferencia_VEK::OfDate(primeira).GetAnoMesDB() != edREFFN->GetData_AnoMesBD())
        edREFFN->SetData(primeira);
    if (!segunda.IsEmpty() && TReferencia_VEK::OfDate(segunda).GetAnoMesDB() != edRefPagamento->GetData_AnoMesBD())
        edRefPagamento->SetData(segunda);
}

// Takes a snapshot of the screen for the query and the copies, so the loading code needs no
// controls for its filters. PodeExecutar has to accept the fields first.
TFiltrosReciboFolha TfrRelatorioReciboFolha::Filtros() const {
    TFiltrosReciboFolha f;
    f.tipoFolha = TipoFolha();
    // For the grouped payroll the competence field is closed, and the month of the payment day
    // stands in: a payment on 20/04/2026 gives April 2026.
    f.competencia = edREFFN->Enabled() ? edREFFN->GetData_AnoMesBD() : edRefPagamento->GetData_AnoMesBD();
    // The start of a range exists for the advance and the loose payroll; the other kinds have a
    // competence in this field and leave dataInicial unset.
    if (edREFFN->Tipo() == TTipoData::tdData) f.dataInicial = edREFFN->GetData();
    // For the grouped payroll this is the payment day, not the end of a range, since it shares the
    // field with "Data final:".
    if (edRefPagamento->Enabled() && edRefPagamento->Tipo() == TTipoData::tdData) f.dataFinal = edRefPagamento->GetData();
    // The complements' payment: the month of "Competência pagamento:", the day of "Data de pagamento:".
    if ((f.tipoFolha == kComplementar || f.tipoFolha == kAgrupada) && edRefPagamento->Enabled() && !edRefPagamento->IsEmpty() &&
        edRefPagamento->ValidaData())
        f.pagamento = edRefPagamento->Tipo() == TTipoData::tdData ? edRefPagamento->GetData_AnoMesDia()
                                                                  : edRefPagamento->GetData_AnoMesBD();
    // Guarded by the kind, so codes still in the field cannot narrow another payroll's slips.
    if (f.tipoFolha == kAvulsa) f.tiposAvulsa = Filtro(edCODTCA);
    f.colaboradores = Filtro(edCODCOLCON);
    f.modelo = NomeModeloTexto();
    // PodeExecutar has already refused a missing number of copies; the 0 merely gives the optional
    // a value.
    f.vias = edVias->Vias().value_or(0);
    f.ordemAlfabetica = OrdemAlfabetica();
    f.situacao = GetTipoSituacao();
    f.sindicato = Filtro(edCODSINTRAB);
    f.classe = Filtro(edCODCLA);
    f.funcao = Filtro(edCODTFUC);
    f.tipoCentroCusto = Filtro(edCODTPCC);
    f.verbasFerias = ckVerbasFerias->Checked();
    // The enabled state travels with the tick, because a box unticked by the rule means something
    // other than a box the person unticked.
    f.verbasFeriasHabilitada = ckVerbasFerias->Enabled();
    f.verbasInformativas = ckDemProvDesc->Checked();
    f.funcaoDetalhada = ckFucDetalhada->Checked();
    f.imprimirCentroCusto = ckImprimirCC->Checked();
    f.agruparCentroCusto = ckAgruparCC->Checked();
    return f;
}

// The checks before the data: false when the run stops, the person told why.
bool TfrRelatorioReciboFolha::PodeExecutar() {
    // The checks run in a fixed order and the first failure ends the run with one message.
    // Questions and focus changes are kept out of unattended runs.
    const int tipo = TipoFolha();
    // The grouped payroll is checked by its payment day here, because the competence check further
    // down skips a closed field.
    if (tipo == kAgrupada && (edRefPagamento->IsEmpty() || !edRefPagamento->ValidaData())) {
        Avisa(kSemData);
        return false;
    }
    if (!TipoDisponivel(tipo)) {
        Informa("O recibo de \"" + cbTipoFolha->Text() + "\" ainda não está disponível.");
        return false;
    }
    // An empty optional means that the typed number of copies was refused by the field itself.
    if (!edVias->Vias()) {
        Avisa(TNumeroVias_Padrao_VEK::kRecusa);
        if (!FProcessoRoboSemDlg && edVias->CanFocus()) edVias->SetFocus();
        return false;
    }
    // Emptied here so that the list shows the warnings of this run, which CarregaDados adds later.
    Inconsistencias_Padrao_Rel->Clear();
    // An intermittent worker has a slip of his own: the person may open it as well. Where the
    // installation has no such slip he is only told why this one leaves the worker out.
    if (tipo != kAdiantamentoSalarial && !FProcessoRoboSemDlg && ColaboradorInformado() > 0 && edREFFN->GetData_AnoMesBD() > 0) {
        TRH_COLCONMGR colaboradores(Servico<DbContext>(), nullptr, false);
        if (colaboradores.VerificaIntermitente(EmpresaInformada(), ColaboradorInformado(), edREFFN->GetData_AnoMesBD())) {
            const std::string aviso = "Na competência " + edREFFN->GetReferencia().GetParseToStr(FmtMonthYear) +
                                      ", o colaborador possui contrato intermitente...";
            if (!TPackages_Padrao_VEK::Disponivel(kReciboIntermitente, *this)) {
                DlgInfOk(this, aviso);
            } else {
                // Answering no ends this run. Answering yes opens the other screen with the same
                // company, employee and competence, and the checks here go on.
                if (DlgConfSimNao(this, aviso + "\r" + "Você deseja abrir a tela de recibo de intermitente?") != mrYes) return false;
                TPackages_Padrao_VEK::CarregaFormParamsObj(kReciboIntermitente, this, ListaObj());
            }
        }
    }
    // Covers the start date of a range as well as a competence, since both live in the same field.
    if (edREFFN->Enabled() && (edREFFN->IsEmpty() || !edREFFN->ValidaData())) {
        Avisa(kSemCompetencia);
        if (!FProcessoRoboSemDlg && edREFFN->CanFocus()) edREFFN->SetFocus();
        return false;
    }
    return fVerificaReferencia();
}

// Queries one company at a time and gathers all slips in linhas_, then loads what the slips show
// besides their verbas: hours balance, messages and pictures.
void TfrRelatorioReciboFolha::CarregaDados(const TFiltrosReciboFolha& f) {
    DbContext& db = Servico<DbContext>();
    TFontesViasRecibo fontes(db);
    const std::vector<int> empresas = GetListEmpresas();
    // Loaded for all the companies at once, before the loop, so the passes below can share one
    // source object.
    fontes.CarregaSalariosHoraEspecial(empresas);
    // One object serves all the passes, so its warnings can be collected once after the loop.
    TViasReciboFolha vias(fontes, f.modelo, f.tipoFolha, f.ordemAlfabetica, FProcessoRoboSemDlg);
    // An empty company list still needs one pass, which then runs with company 0. Three companies
    // give three passes.
    const size_t voltas = std::max<size_t>(empresas.size(), 1);
    for (size_t i = 0; i < voltas; ++i) {
        // This text is built for the debug file alone; ExecutaCompacta gets the same filters and
        // the same company.
        const TConsultaReciboFolha::Comando comando = TConsultaReciboFolha::Monta(f, empresas.empty() ? 0 : empresas[i]);
        SalvaTextoArquivoProjeto(Host(), "recibofolha.txt", comando.sql);
        // the query's rows held compactly too: as plain rows fifty thousand slips would pass 1.5 GB
        report::CompactRows consulta = TConsultaReciboFolha::ExecutaCompacta(db, f, empresas.empty() ? 0 : empresas[i]);
        // The result takes its columns from the first query. Creating it again in a later pass
        // would throw away the slips of the companies before it.
        if (i == 0) linhas_ = report::CompactRows(TViasReciboFolha::CriaLinhas(consulta.Columns()).columns);
        // The query's rows are handed over and not needed here afterwards, which helps to keep one
        // company's raw rows from piling up on the next.
        vias.GerarVias(std::move(consulta), f.vias, linhas_);
    }
    // LinhasRecibo expands the compact rows into a full plain copy, so it is called only when
    // debugging is on.
    if (IsProjectDebug(Host())) SalvaTextoArquivoProjeto(Host(), "rec.xml", PacoteXml(LinhasRecibo(), "CPF_COLABORADOR"));
    for (const std::string& aviso : vias.Avisos()) Inconsistencias_Padrao_Rel->Add_Atencao(aviso);
    // Reset even when the box is unticked, so balances from an earlier run do not remain.
    bancoHoras_ = {};
    if (ckImpBancoHoras->Checked()) bancoHoras_.Carrega(db, empresas, f.competencia);
    mensagens_.Carrega(db, empresas, f.competencia, TMensagensRecibo::TipoMensagem(cbTipoFolha->ItemIndex()));
    // No selection gives position -1, which is raised to 0, the first item of the combo.
    imagens_.Carrega(db, empresas, std::max(cbImagem->ItemIndex(), 0));
    if (!FProcessoRoboSemDlg)
        for (const std::string& aviso : imagens_.Avisos()) Inconsistencias_Padrao_Rel->Add_Atencao(aviso);
}

void TfrRelatorioReciboFolha::spPreviaImpressaoClick(TObject* sender) {
    // Rows of the previous run go first, so a run refused by the checks leaves no old slips
    // behind, and LinhasRecibo goes back to reading linhas_.
    linhas_ = {};
    linhasNoRelatorio_ = false;
    if (!PodeExecutar()) return;
    FZebrado = true;
    const TFiltrosReciboFolha f = Filtros();
    // Taken from the fields again at the start of the run, since the deletion for an empty
    // unattended run below relies on them.
    FTolve_CodEmp = EmpresaInformada();
    FTolve_CodCol = ColaboradorInformado();
    FTolve_Referencia = edREFFN->GetData_AnoMesBD();
    const std::string tipo = SemEspacos(ToUpper(cbTipoFolha->Text()));
    // The grouped complementary payroll has no competence: its payment month names the file, so
    // that the runs of two payment days do not write over each other.
    const std::string mesAno = edREFFN->Enabled() ? edREFFN->GetData_MesAno() : edRefPagamento->GetData_MesAno();
    const int empresa = EmpresaInformada();
    // Company 12 with "Folha normal" gives E00012_RECIBOFOLHANORMAL_ followed by month and year.
    // Without a single company the name starts with EMPRESAS.
    setExportFileName(empresa > 0 ? "E" + PadLeft(std::to_string(empresa), 5, '0') + "_RECIBO" + tipo + "_" + mesAno
                                  : "EMPRESAS_RECIBO" + tipo + "_" + mesAno);
    CarregaDados(f);
    // The individual files of the run: one per employee of each company, in the order of the slips.
    std::vector<int> empresasDasLinhas;
    if (!linhas_.Empty()) {
        TEmpresasMGR empresas(Servico<DbContext>(), nullptr, false);
        TRH_COLCON_DOCREFMGR documentos(Servico<DbContext>(), nullptr, false);
        // Each company's short name is looked up once and reused for its other slips. The first
        // sight of a company also adds it to empresasDasLinhas: rows of companies 3, 3 and 5 give
        // two lookups and the list 3, 5.
        std::map<int, std::string> apelidos;
        // The names follow the same pattern as GetNomeArquivoPDF, so a change of one pattern has
        // to be carried over to the other.
        const std::string sufixo = "_" + std::to_string(cbTipoFolha->ItemIndex()) + "_" + std::to_string(edREFFN->GetData_AnoMesBD());
        // The column positions are found once, because the loop runs over every slip.
        const size_t cEmpresa = linhas_.RequireColumn("Codigo_Empresa"), cColaborador = linhas_.RequireColumn("Codigo_Colaborador");
        for (size_t i = 0; i < linhas_.RowCount(); ++i) {
            const int daLinha = linhas_.Value(i, cEmpresa).AsInt32();
            auto apelido = apelidos.find(daLinha);
            if (apelido == apelidos.end()) {
                apelido = apelidos.emplace(daLinha, empresas.getApelidoEmpresa(daLinha)).first;
                empresasDasLinhas.push_back(daLinha);
            }
            AdicionaArquivoIndividual("ReciboFolha_" + apelido->second + "_" +
                                      OnlyDigits(documentos.getPis(daLinha, linhas_.Value(i, cColaborador).AsInt32())) + sufixo);
        }
    }
    // The per-employee files carry their passwords when their companies ask for it.
    protegePdf_ = false;
    if (SaidaPorColaborador()) {
        FUtilSenhaPDF = std::make_unique<TUtil_SenhaArquivoPDF>(Servico<DbContext>());
        // Prepared for the companies that really have slips, not for all those selected, and told
        // whether the files go out by e-mail to the employees.
        FUtilSenhaPDF->Prepara(empresasDasLinhas, f.competencia, FClicouEmailCol() || FClicouEmailColTolve());
        protegePdf_ = FUtilSenhaPDF->PossuiSenha();
    }
    if (!FProcessoRoboSemDlg && edCODCOLCON->CanFocus()) edCODCOLCON->SetFocus();
    // Without slips the base class is not called. An unattended run notes the error in its list,
    // because nobody could answer a dialog.
    if (linhas_.Empty()) {
        if (FProcessoRoboSemDlg) {
            Inconsistencias_Padrao_Rel->Add_Erro(kSemDados);
            // The task's run printed nothing: the checking centre keeps no row for it.
            TApagaConferenciaRelatorio::Apaga(Servico<DbContext>(),
                                              SetVariaveisGlobaisTolve(FTolve_CodEmp, FTolve_CodCol, FTolve_Referencia,
                                                                       FTolve_CodAutoThread, FTolve_CodProcesso, "Tolve"));
        } else {
            DlgInfOk(this, kSemDados);
        }
        return;
    }
    // The warnings about the data are shown and cleared before the output starts, so the list
    // shown at the end speaks of the output.
    if (!FProcessoRoboSemDlg && Inconsistencias_Padrao_Rel->Count() > 0) {
        Inconsistencias_Padrao_Rel->Execute();
        Inconsistencias_Padrao_Rel->Clear();
    }
    // The base class takes over the output from here, so linhas_, the file names and the password
    // data must be ready by now.
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

std::string TfrRelatorioReciboFolha::GetQuebraFormula() const {
    // Describes the key that separates the output files. For an employee it reads like
    // 12_032026_345_NAME, for a split by company like 12_032026_COMPANY. ChavesQuebra takes the
    // numbers back out, so the order of the parts has to match what it expects.
    std::string formula = "'' + Dados.Codigo_Empresa + '_' + ";
    formula += kMesAno;
    formula += SaidaPorColaborador() ? " + '_' + Dados.Codigo_Colaborador + '_' + Dados.Nome_Colaborador"
                                : " + '_' + Dados.Nome_Empresa";
    return formula;
}

std::string TfrRelatorioReciboFolha::GetQuebraSufixo() const { return SaidaPorColaborador() ? "_RECSAL" : "_Recibo de salário"; }
std::string TfrRelatorioReciboFolha::GetQuebraDescricao() const { return "Recibo de salário"; }

std::optional<std::string> TfrRelatorioReciboFolha::SenhaArquivoPDF(const std::string& quebra) const {
    // A password belongs to a per-employee file, so the other kinds of output get none, even when
    // the preparation of this run found one.
    if (!protegePdf_ || !FUtilSenhaPDF || !SaidaPorColaborador()) return std::nullopt;
    const auto [empresa, colaborador] = ChavesQuebra(quebra);
    return FUtilSenhaPDF->Senha(empresa, colaborador);
}

std::string TfrRelatorioReciboFolha::GetNomeArquivoPDF() const {
    const int empresa = EmpresaInformada();
    const int colaborador = ColaboradorInformado();
    // Without an employee a 0 takes the place of the PIS, so the name keeps its five parts.
    std::string pis = "0";
    if (colaborador > 0) {
        TRH_COLCON_DOCREFMGR documentos(Servico<DbContext>(), nullptr, false);
        pis = OnlyDigits(documentos.getPis(empresa, colaborador));
    }
    TEmpresasMGR empresas(Servico<DbContext>(), nullptr, false);
    return "ReciboFolha_" + empresas.getApelidoEmpresa(empresa) + "_" + pis + "_" + std::to_string(cbTipoFolha->ItemIndex()) +
           "_" + std::to_string(edREFFN->GetData_AnoMesBD());
}

std::string TfrRelatorioReciboFolha::GetRodapePersonalizacao() const {
    if (!FConfigRelatorio.FPersonalizacaoRodape) return {};
    const int empresa = EmpresaInformada();
    if (empresa <= 0) return {};
    // The later of the two months decides: a range from March to April 2026 uses the company data
    // of April.
    return TConsultaEmpresaRelatorio::Personalizacao(Servico<DbContext>(), empresa,
                                                     std::max(edREFFN->GetData_AnoMesBD(), edRefPagamento->GetData_AnoMesBD()));
}

std::string TfrRelatorioReciboFolha::getDescricaoExportEmail() const { return CorpoEmail(protegePdf_); }

// Only the employees whose company protects the files read the password's explanation.
std::string TfrRelatorioReciboFolha::getDescricaoExportEmail(const std::string& quebra) const {
    // The general flag says that some company protects its files; this asks about the company in
    // the key, so slips of the others go out without the explanation.
    return CorpoEmail(protegePdf_ && FUtilSenhaPDF && FUtilSenhaPDF->PossuiSenha(ChavesQuebra(quebra).first));
}

std::string TfrRelatorioReciboFolha::CorpoEmail(bool comSenha) const {
    // The personal text is meant for messages to employees; any other message gets the base
    // class's text.
    if (!FClicouEmailCol() && !FClicouEmailColTolve()) return TfrRelatorio_Colaborador_Padrao_Folha_Filtro::getDescricaoExportEmail();
    std::string periodo;
    // An open first field gives its month, also for a range of days. For the grouped payroll the
    // caption of the payment field is reused in lower case, as in "data de pagamento: 20/04/2026".
    if (edREFFN->Enabled())
        periodo = "competência " + edREFFN->GetReferencia().GetParseToStr(FmtMonthYear);
    else
        periodo = ToLower(Trim(lbRefPagamento->Caption())) + " " +
                  (edRefPagamento->Tipo() == TTipoData::tdCompetencia ? edRefPagamento->GetReferencia().GetParseToStr(FmtMonthYear)
                                                                       : edRefPagamento->GetData().GetParseToStr(FmtDate));
    if (!periodo.empty() && periodo.back() == ':') periodo.pop_back();
    // The recipient's name is not filled in here: the mark stays in the text that is returned.
    std::string corpo = "Prezado(a) <NOME_DESTINATARIO>.\r\nSegue anexo o seu recibo de salário:\r\n- " + cbTipoFolha->Text() +
                        ", " + periodo;
    if (comSenha && FUtilSenhaPDF) corpo += "\r\n" + FUtilSenhaPDF->TextoEmail();
    return corpo + "\r";
}

// The recipient of an output file: the employee of a per-employee file, the company (its latest
// data) of a file of the split; nobody otherwise.
std::pair<std::string, std::string> TfrRelatorioReciboFolha::Destinatario(const std::string& quebra) const {
    const auto [empresa, colaborador] = ChavesQuebra(quebra);
    if (SaidaPorColaborador()) {
        TRH_COLCONMGR c(Servico<DbContext>(), nullptr, false);
        // The check also loads the employee whose address and name are read on the next line, so
        // it has to come first.
        if (!c.ExisteColaboradorRelatorio(empresa, colaborador, edREFFN->GetData_AnoMesBD())) return {};
        return {c.GetEMAILCOL(), c.GetNOMCOL()};
    }
    if (!Dividindo()) return {};
    return TConsultaEmpresaRelatorio::Destinatario(Servico<DbContext>(), empresa).value_or(std::pair<std::string, std::string>());
}

// The address and the name are asked for separately, and each call repeats the lookup in
// Destinatario.
std::string TfrRelatorioReciboFolha::GetEmailListaArquivo(const std::string& quebra) const { return Destinatario(quebra).first; }

std::string TfrRelatorioReciboFolha::GetNomeDestinatarioListaArquivo(const std::string& quebra) const {
    return Destinatario(quebra).second;
}

std::string TfrRelatorioReciboFolha::GetEmpresaListaArquivo(const std::string& quebra) const {
    if (!SaidaPorColaborador()) return {};
    const auto [empresa, colaborador] = ChavesQuebra(quebra);
    TRH_COLCONMGR c(Servico<DbContext>(), nullptr, false);
    if (!c.ExisteColaboradorRelatorio(empresa, colaborador, edREFFN->GetData_AnoMesBD())) return {};
    // Company and employee come back joined by a bar, as in 12|345. Files that are not per
    // employee have no such pair and return empty text above.
    return std::to_string(c.GetCODEMP()) + "|" + std::to_string(c.GetCODCOL());
}

// Computes the functions that the report calls by name, whatever the case of the letters. An
// unknown name gives an empty optional, which tells the caller that the function is not handled
// here.
std::optional<DbValue> TfrRelatorioReciboFolha::UserFunction(std::string_view nome, const std::vector<DbValue>& parametros) {
    const std::string n = ToUpper(nome);
    // A missing or null argument reads as 0, so callers may leave arguments out.
    auto inteiro = [&](size_t i) { return i < parametros.size() && !parametros[i].IsNull() ? parametros[i].AsInt32() : 0; };
    if (n == "MODELORELQTZ") {
        // Positions 0 to 7 become Modelo-01 to Modelo-08, filled up with an underscore to ten
        // characters: 0 gives "Modelo-01_". Any other position gives ten underscores.
        const int indice = inteiro(0);
        std::string modelo = indice >= 0 && indice <= 7 ? "Modelo-0" + std::to_string(indice + 1) : std::string();
        return DbValue(modelo + std::string(modelo.size() < 10 ? 10 - modelo.size() : 0, '_'));
    }
    if (n == "COMPRELQTZ") {
        const std::string data = parametros.empty() || parametros[0].IsNull() ? std::string() : parametros[0].AsString();
        // Position 5 is the complementary payroll in kTiposFolha. The text is cut by position as
        // day/month/year: "20/04/2026" gives 26, 04 and 00, that is "260400". Shorter text gives
        // zeros, since the cuts would run past its end.
        if (cbTipoFolha->ItemIndex() != 5 || data.size() < 10) return DbValue(std::string("000000"));
        return DbValue(data.substr(8, 2) + data.substr(3, 2) + "00");
    }
    if (n == "GETCOMPETENCIASAGRUPADAS") {
        if (TipoFolha() != kAgrupada) return DbValue(std::string());
        // Created at the first slip that asks for it and kept for the following ones, as the
        // function is called slip by slip.
        if (!competenciasAgrupadas_) competenciasAgrupadas_ = std::make_unique<TCompetenciasAgrupadas>(Servico<DbContext>());
        return DbValue(competenciasAgrupadas_->Texto(inteiro(0), inteiro(1), edRefPagamento->GetData_AnoMesDia()));
    }
    return std::nullopt;
}

// Answers the names the report cannot resolve from its own data. Fixed options come first; the
// rest depend on the slip being printed.
std::optional<DbValue> TfrRelatorioReciboFolha::ValorUsuario(std::string_view nome) {
    const std::string n = ToUpper(nome);
    if (n == "IMPRIMIR CENTRO DE CUSTO:") return DbValue(ckImprimirCC->Checked());
    if (n == "DESCBANCOHORAS") return DbValue(std::string(ckImpBancoHoras->Checked() ? "Banco de horas: " : ""));
    // Asked once per verba line: each answer shades the next line the other way.
    if (n == "ZEBRADOREL") {
        if (!ckZebrado->Checked()) return DbValue(false);
        // The current shade is returned and the opposite one kept. MontaRelatorio starts with
        // true, so the first line is shaded, the second is not and the third is again.
        const bool sombreada = FZebrado;
        FZebrado = !FZebrado;
        return DbValue(sombreada);
    }
    // Lists the names that need a current slip. A new one has to be added here as well as below,
    // because the end of the method treats whatever is left as BANCOHORAS.
    if (n != "BANCOLINHA1" && n != "BANCOLINHA2" && n != "BANCOLINHA3" && n != "BANCOHORAS" && n != "CENTROCUSTO" &&
        n != "MENSAGENS" && n != "LOGOTIPO" && n != "FOTO")
        return std::nullopt;
    // Outside a slip, such as before the data is loaded or after its last row, these names print
    // as empty text.
    if (dados_ == nullptr || dados_->Eof()) return DbValue(std::string());
    const report::ReportDataset& d = *dados_;
    if (n == "LOGOTIPO") return DbValue(imagens_.Logotipo(d.Value("Codigo_Empresa").AsInt32()));
    if (n == "FOTO")
        return DbValue(imagens_.Foto(d.Value("Codigo_Empresa").AsInt32(), d.Value("Codigo_Colaborador").AsInt32()));
    if (n == "MENSAGENS")
        return DbValue(mensagens_.Texto(d.Value("Codigo_Empresa").AsInt32(), d.Value("Codigo_Colaborador").AsInt32()));
    if (n == "CENTROCUSTO") {
        // The company itself, when the employee is allocated to no centre, prints nothing.
        if (d.FieldIndex("bdcodcc") < 0 || d.Value("bdcodcc").IsNull()) return DbValue(std::string());
        return DbValue("Centro de custo: " + d.Value("bdcodcc").AsString() + " - " + d.Value("bdnomecc").AsString());
    }
    const TLinhasBancoRecibo linhas(ckDadosBanco->Checked(), NomeModeloTexto());
    TLinhasBancoRecibo::Pagamento p;
    // Null columns are replaced by zero for the payment mode and the tip, so the bank lines can be
    // composed without testing for null.
    p.modo = d.Value("Modo_Pagamento").IsNull() ? 0 : d.Value("Modo_Pagamento").AsInt32();
    p.banco = d.Value("Nome_Banco").AsString();
    p.agencia = d.Value("Agencia").AsString();
    p.digitoAgencia = d.Value("Digito_Agencia").AsString();
    p.conta = d.Value("Conta_Banco_Colaborador").AsString();
    p.digitoConta = d.Value("Digito_Conta_Banco_Colaborador").AsString();
    p.gorjeta = d.Value("BDPERCGORJ").IsNull() ? Currency() : d.Value("BDPERCGORJ").AsCurrency();
    if (n == "BANCOLINHA1") return DbValue(linhas.Linha1(p));
    if (n == "BANCOLINHA2") return DbValue(linhas.Linha2(p));
    if (n == "BANCOLINHA3") return DbValue(linhas.Linha3(p));
    // BANCOHORAS is the one name left at this point. With the box unticked the balance is empty,
    // and LinhaBancoHoras decides what the line shows.
    const std::string saldo =
        ckImpBancoHoras->Checked()
            ? TBancoHorasRecibo::Linha(bancoHoras_.Busca(d.Value("Codigo_Empresa").AsInt32(), d.Value("Codigo_Colaborador").AsInt32()))
            : std::string();
    return DbValue(linhas.LinhaBancoHoras(saldo, p));
}

// Returns a plain copy of the slips wherever they are at the moment: in linhas_ before the report
// is built, in dados_ afterwards.
DbRows TfrRelatorioReciboFolha::LinhasRecibo() const {
    DbRows linhas;
    linhas.columns = linhas_.Columns();
    if (linhasNoRelatorio_ && dados_) {
        // The walk uses the dataset's own cursor and leaves it after the last row, so it must not
        // run in the middle of printing.
        for (dados_->First(); !dados_->Eof(); dados_->Next()) linhas.rows.push_back(dados_->CurrentRow());
        return linhas;
    }
    for (size_t i = 0; i < linhas_.RowCount(); ++i) linhas.rows.push_back(linhas_.Row(i));
    return linhas;
}

// Hands the rows to the report and registers everything the layout refers to: dataset, functions,
// the value provider and variables.
void TfrRelatorioReciboFolha::MontaRelatorio(report::Report& r) {
    FZebrado = true;
    dados_ = std::make_unique<report::ReportDataset>("Dados");
    // The order is worked out from linhas_, so this must happen before the rows are moved out in
    // the next step.
    const std::string ordem = TViasReciboFolha::OrdemLinhas(OrdemAlfabetica(), linhas_);
    // the rows go over to the report, their columns stay
    dados_->Load(std::move(linhas_));
    // From here on LinhasRecibo has to read dados_, because linhas_ has columns but no rows.
    linhasNoRelatorio_ = true;
    dados_->SetIndexFieldNames(ordem);
    r.AddDataset(*dados_);
    r.AddFunction("Documento", "function Documento(prNumero: String): String", "RH_FOLHA",
                  "Retorna o CPF ou o CNPJ com a sua máscara.",
                  [](const std::vector<DbValue>& args) { return DbValue(MaskDocument(args.empty() ? "" : args[0].AsString())); });
    // The result is dereferenced without a test, so a function registered this way must be one
    // that UserFunction answers for any arguments.
    r.AddFunction("GetCompetenciasAgrupadas", "function GetCompetenciasAgrupadas(prCodEmp, prCodCol: Integer): String",
                  "RH_FOLHA", "Retorna as competências agrupadas para o tipo de folha selecionado.",
                  [this](const std::vector<DbValue>& args) { return *UserFunction("GETCOMPETENCIASAGRUPADAS", args); });
    // The name is captured as a pointer to a string literal, which stays valid after the loop has
    // ended.
    for (const char* nome : {"ModeloRelQTZ", "CompRelQTZ"})
        r.AddFunction(nome, std::string("function ") + nome + "(prValor: Variant): String", "Vek Report", "Portal de relatórios.",
                      [this, nome](const std::vector<DbValue>& args) { return *UserFunction(nome, args); });
    // The provider and the functions keep a pointer to this form, so the form has to outlive the
    // report.
    r.SetValueProvider([this](std::string_view nome) { return ValorUsuario(nome); });
    // "INSS alíquota efetiva" only decides whether the INSS line shows the effective rate.
    r.SetVariable("AliquotaEfetiva", DbValue(ckAliquotaEfetiva->Checked()));
    // The date is printed when the model has opened the field and its content is valid. Otherwise
    // the variable is still defined, as empty text, so that the layout can refer to it.
    const bool imprimeData = edDataImpressao->Enabled() && !edDataImpressao->IsEmpty() && edDataImpressao->ValidaData();
    r.SetVariable("DataImpressao", DbValue(imprimeData ? edDataImpressao->GetData().GetParseToStr(FmtDate) : std::string()));
    r.SetVariable("ImprimeImagem", DbValue(imagens_.Imprime()));
    // The slips of another kind than the normal payroll say which payroll they pay: the loose
    // payroll its type; a complement the competence it complements, the grouped one all of them.
    const int tipo = TipoFolha();
    std::string titulo = tipo == kFolhaNormal ? std::string() : cbTipoFolha->Text();
    // The bracketed part is not evaluated here but goes into the title as an expression for the
    // report, which can then add the description of each slip's loose payroll or nothing when it
    // is blank.
    if (tipo == kAvulsa) titulo += "[IIF(Trim(Dados.Descricao_Avulsa) <> '', ' - ' + Dados.Descricao_Avulsa, '')]";
    std::string competencia;
    if (tipo == kComplementar) competencia = "[FormatCompetencia(Dados.Competencia_FolhaN)]";
    if (tipo == kAgrupada) competencia = "[GetCompetenciasAgrupadas(Dados.Codigo_Empresa, Dados.Codigo_Colaborador)]";
    // Called last, with the title and competence expressions ready, since the layout refers to the
    // functions and variables registered above.
    TLayoutReciboFolha::Monta(r, Modelo(), titulo, competencia);
}

}  // namespace pm
