/*
 * Drives the screen that prints the payroll mirror and summary, where the chosen kind of payroll
 * decides most of the rest. A change of kind, model or emission runs a chain of enabling methods
 * that set captions, field types, default dates and usable options. PodeExecutar checks the
 * fields, and small getters turn them into competences (YYYYMM, 0 when absent) and selections.
 * spPreviaImpressaoClick names the output before the base class prints, then names each company's
 * file from the loaded rows. Unattended runs, marked by FProcessoRoboSemDlg, skip steps that would
 * move the focus or overwrite dates already given.
 */
#include "reports/TfrRelatorioEspelhoResumoFolha.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/core/Texts.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Filter.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TRateioCalculo13.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/staff/managers/TRH_COLCON_DOCREFMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/vekcontrols/TSelecionaFiliais_VEK.h"
#include "reports/TAberturaCalculoEspelho.h"
#include "reports/TConsultaComplementaresEspelho.h"
#include "reports/TConsultaEmpresaRelatorio.h"
#include "reports/TGeraPdfPorColaborador.h"
#include "reports/TRelEspelhoResumoFolhaMgr.h"

namespace pm {
namespace {

// The kinds the combo offers, in its order: code, text, the prefix of the files, the title's start.
struct TipoFolha {
    // The code getTipoCalculo returns for the chosen item and DoCodigo searches by.
    int codigo;
    const char* texto;
    const char* prefixo;
    const char* titulo;  // for the kinds titled by the month of the competence
};
// The position in this table is the combo's index. GetDadosCad tests positions 5, 7 and 8 directly
// and the accounting model selects position 0, so inserting or reordering entries means changing
// those places too. A null title marks a kind whose title fRetornaTituloRelatorio builds from the
// payment field or from a period of days.
constexpr TipoFolha kTiposEspelho[] = {
    {ccFolhaNormal, "Folha normal", "FN", "Espelho e resumo da folha mensal referente ao mês de "},
    {ccFerias, "Férias", "FE", "Espelho e resumo de férias referente ao mês de "},
    {ccAd13Salario, "Adiantamento 13º salário", "A13", "Espelho e resumo de adiantamento de 13º salário referente ao mês de "},
    {cc13Salario, "13º salário", "13", "Espelho e resumo de 13º salário referente ao mês de "},
    {ccComp13Salario, "Complemento 13º salário", "C13", "Espelho e resumo de complemento de 13º salário referente ao mês de "},
    {ccAdSalario, "Adiantamento salarial", "AD", nullptr},
    {ccFolhaComplementar, "Folha complementar", "FC", nullptr},
    {ccPLR, "Folha avulsa", "FA", nullptr},
    {ccCompetenciaeSocial, "Complementar eSocial", "CES", nullptr},
};
// Serves both as the id registered in the model combo and as the text cbModeloResumoChange
// compares with, so the two cannot drift apart.
constexpr const char* kModeloContabil = "RELATÓRIO ESPELHO RESUMO CONTÁBIL";
constexpr const char* kTituloContabil = "Espelho e resumo contábil referente ao mês de ";
constexpr const char* kDicaColaboradores = "F5 para habilitar/desabilitar colaboradores|F11 - Selecionar, Ctrl + F11 - Tira seleção";
constexpr const char* kDicaAutonomos = "F5 para habilitar/desabilitar autônomos|F11 - Selecionar, Ctrl + F11 - Tira seleção";
constexpr const char* kInfoESocial =
    "Em casos de Complementar motivo = ADC a competência que será considerada \rna emissão do relatório é a que está "
    "preenchida no campo \"Competência de \rApuração de Impostos\" que consta na tela de cadastro ADC. \rEm casos de "
    "Complementar motivo = complementar considerar a competência \rdo cálculo para a emissão.";
constexpr const char* kInfoOutros =
    "Em casos de Complementar motivo = ADC a competência que será considerada \rna emissão do relatório é a que está "
    "preenchida no campo \"Competência de \rApuração de Impostos\" que consta na tela de cadastro ADC. \rEm casos de "
    "Complementar motivo = complementar continua considerando a \rcompetência de pagamento informada no cálculo.";

// The result points into the static table and is never freed; a code outside the table gives null,
// which callers have to test.
const TipoFolha* DoCodigo(int codigo) {
    for (const TipoFolha& t : kTiposEspelho)
        if (t.codigo == codigo) return &t;
    return nullptr;
}

std::string DataTexto(const TEdit_Date_Padrao_VEK& e) { return e.GetData().GetParseToStr(FmtDate); }

// An empty date gives 0, the same value getRefFolha and getRefPagamento give for an empty field,
// so the results can be compared directly.
int AnoMes(const TDateTime_VEK& d) { return d.IsEmpty() ? 0 : d.GetAnoMes(); }

}  // namespace

TfrRelatorioEspelhoResumoFolha::TfrRelatorioEspelhoResumoFolha(TComponent* owner) : TfrRelatorioPreviaRescisao(owner) {
    SetCaption("Espelho e resumo da folha");
    lbTipoFolha = Add<TLabel>("lbTipoFolha");
    lbTipoFolha->SetCaption("Tipo de folha:");
    cbTipoFolha = Add<TComboBox>("cbTipoFolha");
    cbTipoFolha->SetStyle(TComboBoxStyle::csDropDownList);
    for (const TipoFolha& t : kTiposEspelho) cbTipoFolha->Items().Add(t.texto);
    cbTipoFolha->SetItemIndex(0);
    cbTipoFolha->OnChange = Method(this, &TfrRelatorioEspelhoResumoFolha::cbTipoFolhaChange);
    cbTipoFolha->OnExit = Method(this, &TfrRelatorioEspelhoResumoFolha::cbTipoFolhaChange);
    lbRefPagamento = Add<TLabel>("lbRefPagamento");
    lbRefPagamento->SetCaption("Competência pagamento:");
    edRefPagamento = Add<TEdit_Date_Padrao_VEK>("edRefPagamento");
    edRefPagamento->SetTipo(TTipoData::tdCompetencia);
    edRefPagamento->OnExit = Method(this, &TfrRelatorioEspelhoResumoFolha::edRefPagamentoExit);
    lbA = Add<TLabel>("lbA");
    lbA->SetCaption("à:");
    // Hidden and disabled from the start: nobody types in it. edREFFNExit copies the start
    // competence into it for the complementary kinds, and getRefFolhaFim reads it back.
    edREFFNFim = Add<TEdit_Date_Padrao_VEK>("edREFFNFim");
    edREFFNFim->SetTipo(TTipoData::tdCompetencia);
    edREFFNFim->SetVisible(false);
    edREFFNFim->SetEnabled(false);
    lbA->SetVisible(false);
    edREFFN->OnExit = Method(this, &TfrRelatorioEspelhoResumoFolha::edREFFNExit);
    lbCodAut = Add<TLabel>("lbCodAut");
    lbCodAut->SetCaption("Autônomo:");
    edCodAut = Add<TEdit_ColCon>("edCodAut");
    edCodAut->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCodAut->SetMultiSelecao(true);
    // Allows the "none" choice, which getTipoCol and FSemAutonomo read to leave the contributors
    // out.
    edCodAut->SetPermiteNenhum(true);
    edCodAut->SetHint(kDicaAutonomos);
    // Shares the employee field's handler, so entering either person field reviews the branch
    // options.
    edCodAut->OnEnter = Method(this, &TfrRelatorioEspelhoResumoFolha::edCODCOLCONEnter);
    edCODCOLCON->SetHint(kDicaColaboradores);
    lbCODTCA = Add<TLabel>("lbCODTCA");
    lbCODTCA->SetCaption("Tipo folha avulsa:");
    edCODTCA = Add<TEdit_Codigo_Search_VEK>("edCODTCA");
    edCODTCA->SetPesquisa("KPX_BASE_TTIPOCALCAVUL", "BDCODTCA", "BDDESCTCA");
    edCODTCA->SetMultiSelecao(true);
    lbModelo = Add<TLabel>("lbModelo");
    lbModelo->SetCaption("Modelo:");
    cbModeloResumo = Add<TComboReportSelect_VEK>("cbModeloResumo");
    cbModeloResumo->AddReport("RELATÓRIO ESPELHO RESUMO", "Relatório espelho resumo");
    cbModeloResumo->AddReport(kModeloContabil, "Relatório espelho resumo contábil");
    cbModeloResumo->SetItemIndex(0);
    cbModeloResumo->OnChange = Method(this, &TfrRelatorioEspelhoResumoFolha::cbModeloResumoChange);
    ckPuxaFiliais = Add<TCheckBox>("ckPuxaFiliais");
    ckPuxaFiliais->SetCaption("Puxa filiais:");
    ckPuxaFiliais->SetChecked(true);
    ckPuxaFiliais->OnClick = Method(this, &TfrRelatorioEspelhoResumoFolha::ckPuxaFiliaisClick);
    spFiliais = Add<TSpeedButton>("spFiliais");
    spFiliais->SetCaption("Filiais");
    spFiliais->SetHint("Seleciona filiais");
    spFiliais->OnClick = Method(this, &TfrRelatorioEspelhoResumoFolha::spFiliaisClick);
    // Built on the company field itself, so the branches it answers for follow the company typed
    // there.
    filiais_ = std::make_unique<TSelecionaFiliais_VEK>(*edCODEMP);
    filiais_->setSPFiliais(*spFiliais);
    spExportaPDFCol = Add<TSpeedButton>("spExportaPDFCol");
    spExportaPDFCol->SetCaption("Gerar arquivos por colaborador...");
    pmExportaPDFCol = Add<TPopupMenu>("pmExportaPDFCol");
    mnGerarPdfPorCol = Add<TMenuItem>("mnGerarPdfPorCol");
    mnGerarPdfPorCol->SetCaption("Realizar geração de PDF por colaborador");
    mnConfigurarDirPorCol = Add<TMenuItem>("mnConfigurarDirPorCol");
    mnConfigurarDirPorCol->SetCaption("Configurar diretório para geração de PDF por colaborador...");
    mnGerarPdfPorCol->OnClick = Method(this, &TfrRelatorioEspelhoResumoFolha::mnGerarPdfPorColClick);
    mnConfigurarDirPorCol->OnClick = Method(this, &TfrRelatorioEspelhoResumoFolha::mnConfigurarDirPorColClick);
    pmExportaPDFCol->Items()->Add(mnGerarPdfPorCol);
    pmExportaPDFCol->Items()->Add(mnConfigurarDirPorCol);
    spExportaPDFCol->SetDropdownMenu(pmExportaPDFCol);
    // Nobody watching opens the button's menu: a task's press is its generation, the configuration
    // of the folder being a person's.
    spExportaPDFCol->OnClick = [this](TObject* sender) {
        if (FProcessoRoboSemDlg) mnGerarPdfPorColClick(sender);
    };
    Image_Info_VEK1 = Add<TSpeedButton>("Image_Info_VEK1");
    Image_Info_VEK1->SetCaption("?");
    Image_Info_VEK1->SetHint(kInfoOutros);
    // The explanation is longer than a hint shows comfortably: a click shows it whole.
    Image_Info_VEK1->OnClick = [this](TObject*) { DlgInfOk(this, Image_Info_VEK1->Hint()); };

    // Creates one print option inside gbOpcoesImpressao. The name given here is also the
    // component's name; the hint is optional.
    auto caixa = [&](const char* nome, const char* texto, const char* dica = nullptr) {
        auto* ck = Add<TCheckBox>(nome, gbOpcoesImpressao);
        ck->SetCaption(texto);
        if (dica) ck->SetHint(dica);
        return ck;
    };
    ckFucDetalhada = caixa("ckFucDetalhada", "Descrição da função detalhada:");
    ckFucDetalhada->SetVisible(false);
    ckColabMaiusc = caixa("ckColabMaiusc", "Colaborador maiúsculo");
    ckCTPS_CBO = caixa("ckCTPS_CBO", "Dados cadastrais");
    ckRescZerada = caixa("ckRescZerada", "Rescisão zerada");
    // A click here runs the same handler as ckResumoDetalhado, which sets the detail options again
    // from that box's state.
    ckRescZerada->OnClick = Method(this, &TfrRelatorioEspelhoResumoFolha::ckResumoDetalhadoClick);
    ckINSSSefip = caixa("ckINSSSefip", "INSS Sefip", "Em caso de rescisão, mostra os valores de INSS conforme a Sefip");
    ckTercDetalhado = caixa("ckTercDetalhado", "Terceiros detalhado",
                            "Mostra o detalhamento de cálculo referente à parte de terceiros, conforme a DCTFWEB");
    ckCategoriaeSocial = caixa("ckCategoriaeSocial", "Imprimir categoria eSocial",
                               "Mostra o código e a descrição da categoria eSocial do colaborador/contribuinte/autônomo");
    ckDetACPBM = caixa("ckDetACPBM", "Detalhamento desoneração/concomitante",
                       "Mostra o detalhamento do cálculo de desoneração e/ou atividade concomitante (AC)");
    ckDetalharSalarioHoristaEspecial = caixa("ckDetalharSalarioHoristaEspecial", "Detalhar salários horista especial");

    // Controls are listed by the names given when they were created, so renaming one means
    // changing its string here as well; the compiler will not notice a mismatch.
    ScreenUserConfig->ScreenItems_NOT = {"edCODCOLCON", "edCODTPCC", "edCODTFUC", "edCODCLA"};
    ScreenUserConfig->ScreenItemsEnable = {"cbTipoFolha", "edREFFN", "edRefPagamento", "edCODCOLCON", "edCodAut"};
    // This screen is the payroll's mirror: no watermark.
    BackgroundText("");
    FRefFGTSDigital = -1;
    FDataFGTSDigital = {};
    FTolve_CodAutoThread = 2;
    FTolve_CodProcesso = 1;
    FTolve_CodEmp = 0;
    // The split e-mail takes each company its own mirror.
    FGerarEmailIndividualizado = true;
    FDAORelatorioMgr = TRelEspelhoResumoFolhaMgr::CreateMgr(Servico<DbContext>(), false);
    AtualizaOrdens();
    // Brings the screen into line with the first kind. It touches labels, fields, the hint button
    // and the model combo, so it has to stay below the creation of all of them.
    cbTipoFolhaChange(nullptr);
    abertura_ = std::make_unique<TAberturaCalculoEspelho>(*this);
    // Clicks on objects of the report go through pOnClickResumo to abertura_, which is why that
    // helper is created first.
    OnClickObject = [this](const std::string& nome, const std::string& tag) { pOnClickResumo(nome, tag); };
}

void TfrRelatorioEspelhoResumoFolha::pOnClickResumo(const std::string& nome, const std::string& tag) {
    abertura_->pOnClickResumo(nome, tag);
}

TfrRelatorioEspelhoResumoFolha::~TfrRelatorioEspelhoResumoFolha() = default;

// An unknown kind gives an empty prefix instead of failing, so a file name built with it merely
// lacks that part.
std::string TfrRelatorioEspelhoResumoFolha::GetPrefixoRelPDF(int tipo) {
    const TipoFolha* t = DoCodigo(tipo);
    return t ? t->prefixo : std::string();
}

// Translates the combo's position into the calculation code, for example position 3 into
// cc13Salario. With nothing selected the index is -1 and the result is ccTodos, which the kind
// tests in this class do not treat as a kind of its own.
int TfrRelatorioEspelhoResumoFolha::getTipoCalculo() const {
    const int i = cbTipoFolha->ItemIndex();
    return i >= 0 && i < static_cast<int>(std::size(kTiposEspelho)) ? kTiposEspelho[i].codigo : ccTodos;
}

// 0 is the ordinary summary and 1 the accounting one; no selection (-1) counts as 0.
int TfrRelatorioEspelhoResumoFolha::ModeloRelatorio() const { return std::max(cbModeloResumo->ItemIndex(), 0); }

// The orders the combo offers: the date order only for the complementary payroll.
void TfrRelatorioEspelhoResumoFolha::AtualizaOrdens() {
    // The position is read before the list is cleared, since clearing the items would lose it.
    const int anterior = cbOrdemImpressao->ItemIndex();
    // The date order is appended last, so the first four positions mean the same for every kind
    // and a kept position keeps its meaning.
    ordens_ = {coCodigo, coAlfabetica, coCPF, coPIS};
    if (getTipoCalculo() == ccFolhaComplementar) ordens_.push_back(coData);
    // Indexed by the value of the order constants, not by the combo's position: the texts must
    // stay in the numbering of those constants, which differs from the order of ordens_.
    static constexpr const char* kTextos[] = {"Código", "Alfabética", "Data", "CPF", "PIS/Pasep/NIT"};
    cbOrdemImpressao->Items().Clear();
    for (int o : ordens_) cbOrdemImpressao->Items().Add(kTextos[o]);
    // The earlier position is kept while it exists, otherwise the last entry is taken. With the
    // date order (position 4) chosen, leaving the complementary payroll shrinks the list to four
    // entries and the selection falls to position 3, the PIS order.
    cbOrdemImpressao->SetItemIndex(anterior >= 0 && anterior < static_cast<int>(ordens_.size()) ? anterior
                                                                                                 : static_cast<int>(ordens_.size()) - 1);
}

// Goes through ordens_ because the combo's position is not the order's code: position 2 is coCPF.
// No valid selection means order by code.
int TfrRelatorioEspelhoResumoFolha::TipoOrdem() const {
    const int i = cbOrdemImpressao->ItemIndex();
    return i >= 0 && i < static_cast<int>(ordens_.size()) ? ordens_[size_t(i)] : coCodigo;
}

void TfrRelatorioEspelhoResumoFolha::FormShow() {
    TfrRelatorioPreviaRescisao::FormShow();
    // A form running under another report name does not offer the files per employee.
    spExportaPDFCol->SetVisible(fNameFormRel() == "frRelatorioEspelhoResumoFolha");
    // Shown to a person, the screen starts at the ordinary model; an unattended run keeps the
    // model it was given.
    if (!FProcessoRoboSemDlg) cbModeloResumo->SetItemIndex(0);
    ckTercDetalhado->SetEnabled(false);
    ckTercDetalhado->SetChecked(false);
    ckFucDetalhada->SetVisible(false);
    spExportaPDFCol->SetEnabled(true);
    // Only an empty and enabled field is filled, so a competence already present survives, and the
    // eSocial kind, which disables this field, stays without one.
    if (edREFFN->IsEmpty() && edREFFN->Enabled()) IniciaCompetenciaDaSessao(*edREFFN);
    // The type is tested as well because for the day-period kinds this field holds a date, not a
    // competence.
    if (edRefPagamento->IsEmpty() && edRefPagamento->Enabled() && edRefPagamento->Tipo() == TTipoData::tdCompetencia)
        IniciaCompetenciaDaSessao(*edRefPagamento);
}

void TfrRelatorioEspelhoResumoFolha::edCODEMPExit(TObject* sender) {
    TfrRelatorioPreviaRescisao::edCODEMPExit(sender);
    spFiliais->SetEnabled(false);
    ckPuxaFiliais->SetEnabled(true);
    // The detailing of the other entities depends on the company, so it is worked out again as
    // soon as the company changes.
    VerificaFaseamento();
    FTolve_CodEmp = 0;
    if (const int empresa = EmpresaInformada(); empresa > 0) {
        // The button's state first carries the answer to whether the company has branches. The
        // checkbox takes it over, losing its mark when there are none, and only then does the
        // button get its final state, following the mark. Changing this order would leave the
        // button enabled for a company without branches.
        spFiliais->SetEnabled(filiais_->getPossuiFiliais());
        ckPuxaFiliais->SetEnabled(spFiliais->Enabled());
        if (!ckPuxaFiliais->Enabled()) ckPuxaFiliais->SetChecked(false);
        spFiliais->SetEnabled(ckPuxaFiliais->Checked());
        filiais_->SetCheckAll(true);
        filiais_->getLista(false);
        FTolve_CodEmp = empresa;
    }
    // One file per employee exists only for the ordinary model.
    spExportaPDFCol->SetEnabled(ModeloRelatorio() == 0);
}

void TfrRelatorioEspelhoResumoFolha::edCODCOLCONEnter(TObject* sender) {
    TfrRelatorioPreviaRescisao::edCODCOLCONEnter(sender);
    SetCaption("Espelho e resumo da FOLHA");
    // Entering the field reviews the branch options, since they depend on whether an employee is
    // selected.
    ckPuxaFiliaisClick(sender);
}

void TfrRelatorioEspelhoResumoFolha::edCODCOLCONExit(TObject* sender) {
    TfrRelatorioPreviaRescisao::edCODCOLCONExit(sender);
    if (ConfigPadraoMarcada() && !FProcessoRoboSemDlg && !FPreviaApenasCarregaDao) return;
    ckPuxaFiliaisClick(sender);
}

// Branches are pulled for a company typed with branches when no employee is chosen.
void TfrRelatorioEspelhoResumoFolha::ckPuxaFiliaisClick(TObject*) {
    // With the default configuration marked, the branch controls are left as they stand;
    // AtribuiOutrasInformacoes allows for that by accepting the mark even on a disabled box.
    if (ConfigPadraoMarcada()) return;
    const bool empresa = EmpresaInformada() > 0;
    // Choosing an employee disables the box, and the next line then removes its mark. Clearing the
    // employee enables it again for a company with branches but does not bring the mark back.
    if (empresa) ckPuxaFiliais->SetEnabled(filiais_->getPossuiFiliais() && Filtro(edCODCOLCON).Vazia());
    if (!ckPuxaFiliais->Enabled()) ckPuxaFiliais->SetChecked(false);
    spFiliais->SetEnabled(ckPuxaFiliais->Checked() && ckPuxaFiliais->Enabled() && empresa);
}

void TfrRelatorioEspelhoResumoFolha::spFiliaisClick(TObject*) { filiais_->getLista(true); }

void TfrRelatorioEspelhoResumoFolha::mnConfigurarDirPorColClick(TObject*) {
    TPackages_Padrao_VEK::CarregaForm("TfrCadConfigDirRel", this);
}
void TfrRelatorioEspelhoResumoFolha::mnGerarPdfPorColClick(TObject*) { TGeraPdfPorColaborador(*this).Executa(); }

void TfrRelatorioEspelhoResumoFolha::cbTipoFolhaChange(TObject*) {
    const int tipo = getTipoCalculo();
    // Both methods are for a person at the screen: pAtivaAdiantamento would replace the dates a
    // task has filled in with those of the session's month.
    if (!FProcessoRoboSemDlg) {
        pAtivaAdiantamento();
        pAtivaRefPag();
    }
    lbCODTCA->SetEnabled(tipo == ccPLR);
    edCODTCA->SetEnabled(tipo == ccPLR);
    // Cleared and not just disabled, because GetCodigoCTA reads the field whatever its state and a
    // leftover type would filter another kind of payroll.
    if (tipo != ccPLR) edCODTCA->Clear();
    // This kind is found by its payment competence alone. The payroll fields are emptied so that
    // getRefFolha and getRefFolhaFim give 0, and PodeExecutar does not ask for them.
    if (tipo == ccCompetenciaeSocial) {
        lbReferencia->SetEnabled(false);
        edREFFN->Clear();
        edREFFNFim->Clear();
        edREFFN->SetEnabled(false);
        lbRefPagamento->SetCaption("Competência apuração");
        Image_Info_VEK1->SetHint(kInfoESocial);
    } else {
        lbReferencia->SetEnabled(true);
        edREFFN->SetEnabled(true);
        edREFFNFim->SetVisible(false);
        lbA->SetVisible(false);
        if (tipo == ccFolhaComplementar) {
            edREFFNFim->SetEnabled(false);
            // Replaces the caption pAtivaAdiantamento has just set, so it has to come after that
            // call.
            lbRefPagamento->SetCaption("Competência apuração");
        }
        Image_Info_VEK1->SetHint(kInfoOutros);
    }
    // Comes last because the emission, the grand total and the orders are derived from the kind
    // and field states settled above.
    pAtivaEmissao();
}

// The salary advance and the loose payroll are of a period of days; the other kinds of competences.
void TfrRelatorioEspelhoResumoFolha::pAtivaAdiantamento() {
    const int tipo = getTipoCalculo();
    if (tipo == ccAdSalario || tipo == ccPLR) {
        lbReferencia->SetCaption("Data inicial:");
        lbRefPagamento->SetCaption("Data final:");
        // The two fields change type together, so testing the first one is enough, here and on the
        // way back to competences.
        if (edREFFN->Tipo() != TTipoData::tdData) {
            edREFFN->SetTipo(TTipoData::tdData);
            edRefPagamento->SetTipo(TTipoData::tdData);
        }
        // The period starts as the whole month of the session: for March 2024, from 1 to 31 March.
        const TReferencia_VEK atual(Host().WP_REFERENCIA());
        edREFFN->SetData(atual.GetPriDiaToDate());
        edRefPagamento->SetData(atual.GetUltDiaToDate());
        return;
    }
    // Coming from a kind with a period of days, both fields go back to holding competences.
    if (edREFFN->Tipo() != TTipoData::tdCompetencia) {
        edREFFN->SetTipo(TTipoData::tdCompetencia);
        edRefPagamento->SetTipo(TTipoData::tdCompetencia);
    }
    lbReferencia->SetCaption(tipo == ccFolhaComplementar ? "Período:" : "Competência:");
    lbRefPagamento->SetCaption(tipo == ccFolhaComplementar ? "Competência de apuração de impostos:" : "Competência pagamento:");
}

// The enabled state set here is also a rule for validation: PodeExecutar demands a payment date
// only while this field is enabled.
void TfrRelatorioEspelhoResumoFolha::pAtivaRefPag() {
    const int tipo = getTipoCalculo();
    const bool pagamento = tipo == ccAdSalario || tipo == ccFolhaComplementar || tipo == ccPLR || tipo == ccCompetenciaeSocial;
    lbRefPagamento->SetEnabled(pagamento);
    edRefPagamento->SetEnabled(pagamento);
}

// Kind -> emission -> grand total -> order.
void TfrRelatorioEspelhoResumoFolha::pAtivaEmissao() {
    const int tipo = getTipoCalculo();
    // Under the default configuration the emission cannot be changed, but its current choice is
    // kept.
    if (ConfigPadraoMarcada()) {
        cbEmissao->SetEnabled(false);
    } else {
        // The middle test is a range over the numeric values of the constants, so a new kind
        // numbered between ccAd13Salario and ccPLR would be allowed to group without being named
        // here.
        const bool agrupa = tipo == ccFolhaNormal || (tipo >= ccAd13Salario && tipo <= ccPLR) || tipo == ccCompetenciaeSocial;
        cbEmissao->SetEnabled(agrupa);
        // Position 0 is the ungrouped emission; going back to it also makes pAtivaTotalGeral,
        // called below, turn the grand total off.
        if (!agrupa) cbEmissao->SetItemIndex(0);
    }
    lbEmissao->SetEnabled(cbEmissao->Enabled());
    pAtivaTotalGeral();
    AtualizaOrdens();
}

void TfrRelatorioEspelhoResumoFolha::pAtivaTotalGeral() {
    // A grand total makes sense only for the ordinary model with a grouped emission.
    bool total = ModeloRelatorio() == 0 && cbEmissao->ItemIndex() > 0;
    // A salary advance of one single day has no grand total: from 05/03 to 05/03 disables it, from
    // 01/03 to 31/03 leaves it available. The texts are compared, so both fields need the same
    // format.
    if (total && getTipoCalculo() == ccAdSalario) total = edREFFN->Text() != edRefPagamento->Text();
    ckTotalGeral->SetEnabled(total);
}

void TfrRelatorioEspelhoResumoFolha::cbModeloResumoChange(TObject* sender) {
    const std::string id = cbModeloResumo->getReportItems();
    // The report's id is preferred and the visible text serves when there is none; trimming and
    // upper case make the comparison ignore spacing and letter case.
    const std::string nome = ToUpper(Trim(id.empty() ? cbModeloResumo->Text() : id));
    if (nome == ToUpper(kModeloContabil)) {
        // The accounting model exists only for the normal payroll, the first entry of the table,
        // so the kind is set to it and locked.
        cbTipoFolha->SetItemIndex(0);
        cbTipoFolha->SetEnabled(false);
        cbEmissaoChange(sender);
        spExportaPDFCol->SetEnabled(false);
    } else {
        cbTipoFolha->SetEnabled(true);
        // Gives the combo a valid kind again if its position has fallen outside the list.
        if (cbTipoFolha->ItemIndex() < 0 || cbTipoFolha->ItemIndex() >= cbTipoFolha->Items().Count()) cbTipoFolha->SetItemIndex(0);
        cbEmissaoChange(sender);
        spExportaPDFCol->SetEnabled(true);
    }
    // Runs after the kind has been settled, because the emission and the orders offered depend on
    // it.
    pAtivaEmissao();
}

void TfrRelatorioEspelhoResumoFolha::cbEmissaoChange(TObject* sender) {
    TfrRelatorioPreviaRescisao::cbEmissaoChange(sender);
    if (ModeloRelatorio() == 0) {
        // Enables the three boxes broadly; the grand total is then narrowed by pAtivaTotalGeral,
        // which must therefore come after this loop.
        for (TCheckBox* ck : {ckResumoDetalhado, ckTotalGeral, ckColabMaiusc}) ck->SetEnabled(true);
        pAtivaTotalGeral();
    } else {
        // The accounting model has none of these options, and their marks are removed so that
        // values read later do not carry a choice no longer on offer.
        for (TCheckBox* ck : {ckResumoDetalhado, ckTotalGeral, ckCTPS_CBO, ckColabMaiusc, ckTercDetalhado, ckCategoriaeSocial}) {
            ck->SetEnabled(false);
            ck->SetChecked(false);
        }
    }
}

void TfrRelatorioEspelhoResumoFolha::ckResumoDetalhadoClick(TObject* sender) {
    TfrRelatorioPreviaRescisao::ckResumoDetalhadoClick(sender);
    const bool detalhado = ckResumoDetalhado->Checked();
    // These options refine the detailed summary, so without it they are both disabled and
    // unmarked.
    for (TCheckBox* ck : {ckCTPS_CBO, ckColabMaiusc, ckRescZerada, ckINSSSefip, ckCategoriaeSocial}) {
        ck->SetEnabled(detalhado);
        if (!detalhado) ck->SetChecked(false);
    }
    // Only its availability changes: the mark stays for when the detailed summary is chosen again.
    ckDetalharSalarioHoristaEspecial->SetEnabled(detalhado);
}

void TfrRelatorioEspelhoResumoFolha::edREFFNExit(TObject*) {
    FTolve_Referencia = edREFFN->IsEmpty() ? 0 : edREFFN->GetData_AnoMesBD();
    VerificaFaseamento();
    const int tipo = getTipoCalculo();
    // The end competence repeats the start, so the period covers a single one: 03/2024 gives
    // 202403 at both ends.
    if ((tipo == ccFolhaComplementar || tipo == ccCompetenciaeSocial) && !edREFFN->IsEmpty())
        edREFFNFim->SetData_AnoMesBD(edREFFN->GetData_AnoMesBD());
}

void TfrRelatorioEspelhoResumoFolha::edRefPagamentoExit(TObject*) {
    // The payment competence decides the detailing for the complementary payroll, and as the final
    // date it also decides the grand total of a salary advance.
    VerificaFaseamento();
    pAtivaTotalGeral();
}

// "Terceiros detalhado" only where the DCTFWeb details the other entities: restricted
// production always, otherwise from the DCTFWeb start on.
void TfrRelatorioEspelhoResumoFolha::VerificaFaseamento() {
    // Begins switched off and unmarked, so every early return below leaves the option unavailable.
    // A mark made by the user is therefore lost whenever company or competence is left.
    ckTercDetalhado->SetEnabled(false);
    ckTercDetalhado->SetChecked(false);
    const int empresa = EmpresaInformada();
    if (empresa <= 0) return;
    const auto faseamento = TConsultaEmpresaRelatorio::Faseamento(Servico<DbContext>(), empresa);
    if (!faseamento) return;
    if (faseamento->opcao == 2) {
        ckTercDetalhado->SetEnabled(true);
        return;
    }
    // A missing start counts as 0, meaning the company has not begun, and the option stays off.
    const int inicio = faseamento->inicioDctfWeb.value_or(0);
    if (inicio <= 0) return;
    // The complementary payroll is judged by its payment competence, the other kinds by that of
    // the payroll.
    const TEdit_Date_Padrao_VEK* edit = getTipoCalculo() == ccFolhaComplementar ? edRefPagamento : edREFFN;
    // Competences compare as YYYYMM numbers: with a start of 202401, 12/2023 (202312) stays off
    // and 01/2024 turns the option on.
    ckTercDetalhado->SetEnabled(!edit->IsEmpty() && edit->ValidaData() && edit->GetData_AnoMesBD() >= inicio);
}

void TfrRelatorioEspelhoResumoFolha::mmSalvarConfigClick(TObject* sender) {
    // Both selections of people are emptied before the base handler runs, so they are not there to
    // be saved; they are also gone from the screen afterwards.
    edCODCOLCON->Clear();
    edCodAut->Clear();
    TfrRelatorioPreviaRescisao::mmSalvarConfigClick(sender);
}

bool TfrRelatorioEspelhoResumoFolha::PodeExecutar() {
    const int tipo = getTipoCalculo();
    // The eSocial kind is exempt because cbTipoFolhaChange empties this field for it.
    if (tipo != ccCompetenciaeSocial && (edREFFN->IsEmpty() || !edREFFN->ValidaData())) {
        Avisa("Data inválida!");
        return false;
    }
    // A disabled payment field is not used by the chosen kind, so being empty is no error then.
    const bool pagamento = edRefPagamento->Enabled();
    if (pagamento && edRefPagamento->IsEmpty()) {
        Avisa("Data está vazia!");
        if (!FProcessoRoboSemDlg && edRefPagamento->CanFocus()) edRefPagamento->SetFocus();
        return false;
    }
    // A position of -1 would make the getters fall back silently to defaults, such as ccTodos or
    // order by code, so it is refused here first. The focus moves only when a person is at the
    // screen.
    for (TComboBox* combo : {cbTipoFolha, cbEmissao, cbOrdemImpressao})
        if (combo->ItemIndex() < 0) {
            Avisa("Este item não está cadastrado, por favor verifique.");
            if (!FProcessoRoboSemDlg && combo->CanFocus()) combo->SetFocus();
            return false;
        }
    return TfrRelatorioPreviaRescisao::PodeExecutar();
}

void TfrRelatorioEspelhoResumoFolha::AtribuiOutrasInformacoes(TRelEspelhoResumoFolhaMgr& b) {
    TfrRelatorioPreviaRescisao::AtribuiOutrasInformacoes(b);
    // A marked but disabled box normally does not count. Under the default configuration it does,
    // since the enabled state is then not kept up to date.
    b.FPuxaFiliais = ckPuxaFiliais->Checked() && (ckPuxaFiliais->Enabled() || ConfigPadraoMarcada());
    // Without branches the list goes empty, whatever had been selected before.
    b.FFiliais = b.FPuxaFiliais ? filiais_->GetSelecaoFiliais() : std::vector<int>{};
    b.FFucDetalhada = ckFucDetalhada->Checked();
    b.FResumoContabil = ModeloRelatorio() == 1;
    b.FSemAutonomo = edCodAut->Nenhum();
}

void TfrRelatorioEspelhoResumoFolha::spPreviaImpressaoClick(TObject* sender) {
    // The emission of company totals goes straight to the base class, with none of the naming done
    // below.
    if (fEmitidoTotaisEmpresa()) {
        TfrRelatorioPreviaRescisao::spPreviaImpressaoClick(sender);
        return;
    }
    // At the screen the file is named after the screen, with a suffix for the accounting model.
    // The unattended branch remembers its own name in nomeProprio_, which lets a later run replace
    // that name but not one given from outside.
    if (!FProcessoRoboSemDlg) setExportFileName(ModeloRelatorio() == 1 ? NomeTela() + " contábil" : NomeTela());
    // unattended, a name of its own, so that two models or months written into one folder are two
    // files; the name a run of one file per person gave is kept
    else if (ExportFileName().empty() || ExportFileName() == nomeProprio_)
        setExportFileName(nomeProprio_ = NomeArquivoEspelho());
    // The exit handlers set these two values as well; they are read again because a run without
    // anyone leaving the fields would otherwise use old ones.
    FTolve_Referencia = edREFFN->IsEmpty() ? 0 : edREFFN->GetData_AnoMesBD();
    FTolve_CodEmp = EmpresaInformada();
    SetItemVekReport(std::string(NomeTipoComboCalc(getTipoCalculo())));
    // The rows read below are those of this run, so the naming has to wait until the base class
    // has finished.
    TfrRelatorioPreviaRescisao::spPreviaImpressaoClick(sender);
    // The name each company's file of the run takes. The loaded rows are the verbas' lines, many a
    // person: each company's nickname and each person's PIS are read once.
    const DbRows& dados = Dados().Dataset("Dados");
    std::map<int, std::string> apelidos;
    std::set<std::pair<int, int>> nomeados;
    for (size_t i = 0; i < dados.rows.size(); ++i) {
        const int empresa = dados.At(i, "Codigo_Empresa").AsInt32();
        // The PIS goes into the name only in the ordinary model and with an employee chosen.
        const bool comPis = ModeloRelatorio() != 1 && ColaboradorInformado() > 0;
        // Without the PIS every row counts as employee 0, so the set below lets one name through
        // for each company; with it, one for each person.
        const int colaborador = comPis ? dados.At(i, "Codigo_Colaborador").AsInt32() : 0;
        // Later lines of a company and person already named are skipped before any lookup: forty
        // lines of one person cost one nickname and one PIS query.
        if (!nomeados.insert({empresa, colaborador}).second) continue;
        auto apelido = apelidos.find(empresa);
        if (apelido == apelidos.end()) apelido = apelidos.emplace(empresa, Apelido(empresa)).first;
        // For nickname MATRIZ, normal payroll, not detailed, competence 202403, the name ends up
        // as "EspelhoResumoCC_MATRIZ_FN_202403"; the digits of the PIS, when used, go before the
        // competence.
        std::string nome = std::string(ModeloRelatorio() == 1 ? "EspelhoResumoContabil" : "EspelhoResumo") +
                           (ckResumoDetalhado->Checked() ? "" : "CC") + "_" + apelido->second + "_" +
                           GetPrefixoRelPDF(getTipoCalculo());
        if (comPis) {
            TRH_COLCON_DOCREFMGR documentos(Servico<DbContext>(), nullptr, false);
            nome += "_" + OnlyDigits(documentos.getPis(empresa, colaborador));
        }
        AdicionaArquivoIndividual(nome + "_" + std::to_string(getRefFolha()));
    }
}

// Only the 13th salaries stored without an apportionment are apportioned, all in one transaction:
// a preview never rewrites what was apportioned before.
void TfrRelatorioEspelhoResumoFolha::CalcularRateio() {
    // Any other kind, or a missing competence, leaves the database untouched.
    if (getTipoCalculo() != cc13Salario || edREFFN->IsEmpty()) return;
    DbContext& db = Servico<DbContext>();
    TRateioCalculo13 rateio(db);
    rateio.FVerificaTempo = TTipoControleExiste::tceExecutarSemCalculo;
    Filter empresas, colaboradores;
    // An empty list adds no condition on the company; the same holds for the employees below.
    if (const std::vector<int> lista = GetListEmpresas(); !lista.empty()) {
        std::vector<DbValue> codigos(lista.begin(), lista.end());
        empresas.WhereIn("BDCODEMP", codigos);
    }
    if (const TSelecaoCodigos sel = Filtro(edCODCOLCON); !sel.Vazia()) {
        std::vector<DbValue> codigos;
        // Ranges are opened into single codes with both ends included: 1 to 3 and 7 to 7 give 1,
        // 2, 3, 7. At most 100000 codes are taken, counted over all ranges together.
        for (const auto& f : sel.faixas)
            for (int64_t c = f.de; c <= f.ate && codigos.size() < 100000; ++c) codigos.emplace_back(c);
        colaboradores.WhereIn("BDCODCOL", codigos);
    }
    // The commit is reached only if the calculation returns normally, so an exception leaves
    // nothing committed.
    Transaction t(db.Connection(), db.WriteOptions());
    rateio.CalculaRateio(t, empresas, colaboradores, edREFFN->GetData_AnoMesBD());
    t.Commit();
}

std::string TfrRelatorioEspelhoResumoFolha::fRetornaTituloRelatorio() const {
    const int tipo = getTipoCalculo();
    // Month in words and year, as in "MARÇO/2024"; a missing or invalid date gives an empty text,
    // so the title just ends early.
    auto mes = [](const TEdit_Date_Padrao_VEK& e) {
        if (e.IsEmpty() || !e.ValidaData()) return std::string();
        const TReferencia_VEK r = e.GetReferencia();
        return ToUpper(GetMesExtenso(r.Month(), 0)) + "/" + std::to_string(r.Year());
    };
    auto periodo = [&](const char* inicio) {
        std::string t = inicio + DataTexto(*edREFFN);
        // The end is added only when it differs from the start, so a single day appears once.
        if (DataTexto(*edREFFN) != DataTexto(*edRefPagamento)) t += " até " + DataTexto(*edRefPagamento);
        return t;
    };
    // Has to come before the table lookup, where the normal payroll would find its ordinary title.
    if (tipo == ccFolhaNormal && ModeloRelatorio() == 1) return kTituloContabil + mes(*edREFFN);
    // Kinds with a null title fall through to the sentences below.
    if (const TipoFolha* t = DoCodigo(tipo); t != nullptr && t->titulo != nullptr) return t->titulo + mes(*edREFFN);
    if (tipo == ccAdSalario) return periodo("Espelho e resumo de adiantamento salarial de ");
    if (tipo == ccPLR) return periodo("Espelho e resumo de folha avulsa de ");
    if (tipo == ccFolhaComplementar || tipo == ccCompetenciaeSocial)
        return "Espelho e resumo da folha complementar pago em " + mes(*edRefPagamento);
    return {};
}

TDateTime_VEK TfrRelatorioEspelhoResumoFolha::getDataPagamentoAdiantamento() const { return edRefPagamento->GetData(); }

// Employees and contributors both, unless one kind of person is switched off (both off: both, as
// neither on).
int TfrRelatorioEspelhoResumoFolha::getTipoCol() const {
    // The result is 0 for both kinds of people, 1 for employees only and 2 for contributors only.
    const bool semColaboradores = EdColCon()->Nenhum(), semAutonomos = edCodAut->Nenhum();
    if (semColaboradores == semAutonomos) return 0;
    return semColaboradores ? 2 : 1;
}

// Gives YYYYMM, or 0 for an empty or invalid date. Callers use the 0 as "no competence", so they
// need no check of their own.
int TfrRelatorioEspelhoResumoFolha::getRefFolha() const {
    return edREFFN->IsEmpty() || !edREFFN->ValidaData() ? 0 : edREFFN->GetData_AnoMesBD();
}
int TfrRelatorioEspelhoResumoFolha::getRefFolhaFim() const {
    return edREFFNFim->IsEmpty() || !edREFFNFim->ValidaData() ? 0 : edREFFNFim->GetData_AnoMesBD();
}
int TfrRelatorioEspelhoResumoFolha::getRefPagamento() const {
    return edRefPagamento->IsEmpty() || !edRefPagamento->ValidaData() ? 0 : edRefPagamento->GetData_AnoMesBD();
}
int TfrRelatorioEspelhoResumoFolha::GetRefFN() const { return getRefFolha(); }
int TfrRelatorioEspelhoResumoFolha::GetRefPag() const { return getRefPagamento(); }
TSelecaoCodigos TfrRelatorioEspelhoResumoFolha::getStrAutonomos() const { return Filtro(edCodAut); }
TSelecaoCodigos TfrRelatorioEspelhoResumoFolha::GetCodigoCTA() const { return Filtro(edCODTCA); }

// The worker's CPF from the company's FGTS Digital start on, his PIS before it.
std::string TfrRelatorioEspelhoResumoFolha::GetDadosCad(int empresa, int, int, const std::string& cpf, const std::string& pis) {
    const int inicio = GetDataFGTSDigital(empresa);
    const int item = cbTipoFolha->ItemIndex();
    bool porCpf;
    // These are combo positions: 5 is the salary advance and 7 the loose payroll. Both work with
    // days, so full dates are compared rather than months.
    if (item == 5 || item == 7)
        porCpf = !FDataFGTSDigital.IsEmpty() && !edREFFN->IsEmpty() && edREFFN->ValidaData() && edREFFN->GetData() >= FDataFGTSDigital;
    else if (item == 8)
        porCpf = inicio > 0 && GetRefPag() >= inicio;
    else
        porCpf = inicio > 0 && GetRefFN() >= inicio;
    return porCpf ? "CPF: " + cpf + "  " : "PIS: " + pis + "  ";
}

// A complementary payroll of the employee (every one when the code is 0) paid from the payment
// competence on, under FGTS Digital: by collective agreement when the start is not after the
// agreement's date, otherwise when the competence is at or after the start.
bool TfrRelatorioEspelhoResumoFolha::ValidaDataFGTSDigitalNaComplementar(int empresa, int colaborador) {
    // A date not filled in travels as 0, like an employee code of 0; the rule itself is applied in
    // SobFGTSDigital.
    TConsultaComplementaresEspelho::TFiltro filtro;
    filtro.empresa = empresa;
    filtro.colaborador = colaborador;
    filtro.competencia = getRefFolha();
    filtro.pagamento = getRefPagamento();
    return TConsultaComplementaresEspelho::SobFGTSDigital(Servico<DbContext>(), Host(), filtro);
}

// "Código 5 - Tipo 2" of the last agreement the employee's complementary payrolls of the payment day name.
std::string TfrRelatorioEspelhoResumoFolha::getDadosADC(int empresa, int colaborador, int referencia, const std::string& pagamento,
                                                        int contrato) {
    if (pagamento.size() < 10) return {};
    // Turns DD/MM/YYYY into a sortable day by position: "05/03/2024" becomes 20240305. The length
    // test above keeps substr inside the text.
    const std::string dia = pagamento.substr(6, 4) + pagamento.substr(3, 2) + pagamento.substr(0, 2);
    // Eight digits guarantee that stoi neither throws nor overflows; whether the day exists in the
    // calendar is not checked.
    if (OnlyDigits(dia).size() != 8) return {};
    return TConsultaComplementaresEspelho::Acordo(Servico<DbContext>(), empresa, colaborador, referencia, std::stoi(dia), contrato);
}

std::string TfrRelatorioEspelhoResumoFolha::Apelido(int empresa) const {
    // The memory is used only between LembraApelidos(true) and LembraApelidos(false); outside that
    // stretch each call asks the database and sees a changed nickname.
    if (lembraApelidos_)
        if (const auto it = apelidos_.find(empresa); it != apelidos_.end()) return it->second;
    TEmpresasMGR empresas(Servico<DbContext>(), nullptr, false);
    std::string apelido = empresas.getApelidoEmpresa(empresa);
    if (lembraApelidos_) apelidos_.emplace(empresa, apelido);
    return apelido;
}

void TfrRelatorioEspelhoResumoFolha::LembraApelidos(bool lembra) {
    // Emptied when switching on as well as off, so a run never starts with nicknames left by an
    // earlier one.
    lembraApelidos_ = lembra;
    apelidos_.clear();
}

std::string TfrRelatorioEspelhoResumoFolha::NomeArquivoEspelho() const {
    const int tipo = getTipoCalculo();
    // The eSocial kind has its payroll field empty, so the name takes the payment competence;
    // otherwise its files would all carry 0.
    const int competencia = tipo == ccCompetenciaeSocial ? getRefPagamento() : getRefFolha();
    const int empresa = EmpresaInformada();
    std::string nome = std::string(ModeloRelatorio() == 1 ? "EspelhoResumoContabil" : "EspelhoResumo") +
                       (ckResumoDetalhado->Checked() ? "" : "CC");
    if (empresa > 0) {
        // The code goes in beside the nickname, so two companies with the same nickname still get
        // different files, and a company without one is still identified.
        nome += "_" + std::to_string(empresa);
        if (const std::string apelido = Apelido(empresa); !apelido.empty()) nome += "_" + apelido;
    } else {
        nome += "_Empresas";
    }
    // The whole name passes through NomeSeguro at the end, because the nickname is free text.
    // Company 3, MATRIZ, detailed, gives "EspelhoResumo_3_MATRIZ_202403_" plus the suffix of the
    // kind.
    return TGeraPdfPorColaborador::NomeSeguro(nome + "_" + std::to_string(competencia) + "_" +
                                              TGeraPdfPorColaborador::SufixoTipo(tipo));
}

std::string TfrRelatorioEspelhoResumoFolha::ModeloDoArquivo() const {
    // Tells apart the model and the level of detail in a short mark: "0", "0CC", "1" or "1CC".
    return std::to_string(ModeloRelatorio()) + (ckResumoDetalhado->Checked() ? "" : "CC");
}

std::string TfrRelatorioEspelhoResumoFolha::GetNomeArquivoPDF() const {
    // Carries the combo's position besides the prefix: a detailed normal payroll of MATRIZ gives
    // "EspelhoResumo_MATRIZ_FN_0_202403".
    return std::string("EspelhoResumo") + (ckResumoDetalhado->Checked() ? "" : "CC") + "_" + Apelido(EmpresaInformada()) + "_" +
           GetPrefixoRelPDF(getTipoCalculo()) + "_" + std::to_string(cbTipoFolha->ItemIndex()) + "_" +
           std::to_string(getRefFolha());
}

void TfrRelatorioEspelhoResumoFolha::MontaRelatorio(report::Report& r) {
    TfrRelatorioPreviaRescisao::MontaRelatorio(r);
    // These datasets are registered by name only, with no rows loaded. Holding them through
    // pointers keeps their addresses fixed while the vector grows, so the references given to the
    // report stay good.
    semDados_.clear();
    for (const char* nome : {"DadosDesc", "DadosFunc", "DadosFiltroQtdFunc", "DadosVerbasEmp"}) {
        semDados_.push_back(std::make_unique<report::ReportDataset>(nome));
        r.AddDataset(*semDados_.back());
    }
}

// The files of a split output are named by company and competence: the typed one for the
// accounting model ("MM_YYYY"), the payment competence for the complementary kinds ("MMYYYY"),
// otherwise each payroll's own.
std::string TfrRelatorioEspelhoResumoFolha::GetQuebraFormula() const {
    // A competence typed in an edit goes in as a literal of digits and "_" only.
    auto competencia = [](const TEdit_Date_Padrao_VEK& e, const char* separador) {
        // An empty field becomes an empty literal, which keeps the formula well formed.
        if (e.IsEmpty()) return std::string("''");
        const int ref = e.GetData_AnoMesBD();
        char texto[16];
        // The month is the last two digits and the year the rest: 202403 gives '03_2024' or
        // '032024' with the quotes included, well within the buffer.
        std::snprintf(texto, sizeof texto, "'%02d%s%04d'", ref % 100, separador, ref / 100);
        return std::string(texto);
    };
    // In all three formulas the company code comes first, followed by "_": EmpresaDaQuebra depends
    // on that to find the recipient.
    if (ModeloRelatorio() == 1)
        return "'' + Dados.Codigo_Empresa + '_' + " + competencia(*edREFFN, "_") + " + '_' + Dados.Nome_Empresa";
    const int tipo = getTipoCalculo();
    if (tipo == ccFolhaComplementar || tipo == ccCompetenciaeSocial)
        return "'' + Dados.Codigo_Empresa + '_' + " + competencia(*edRefPagamento, "") + " + '_' + Dados.Nome_Empresa";
    // Copy counts from 1, so the two calls take the month and the year and skip the separator:
    // "03/2024" becomes "032024".
    return "'' + Dados.Codigo_Empresa + '_' + Copy(FormatCompetencia(Dados.Referencia_Folha), 1, 2) + "
           "Copy(FormatCompetencia(Dados.Referencia_Folha), 4, 4) + '_' + Dados.Nome_Empresa";
}

// One reading of the break value for both the address and the name: the company code before the
// first "_", bound; a value that does not begin with a code has no recipient, and is told.
int TfrRelatorioEspelhoResumoFolha::EmpresaDaQuebra(const std::string& quebra) const {
    // "12_032024_MATRIZ" gives 12; without any "_" the whole value is taken as the code.
    const std::string codigo = quebra.substr(0, quebra.find('_'));
    // Nine digits always fit an int, so stoi cannot overflow; 0 means no company was recognised.
    if (codigo.empty() || codigo.size() > 9 || OnlyDigits(codigo) != codigo) return 0;
    return std::stoi(codigo);
}

std::pair<std::string, std::string> TfrRelatorioEspelhoResumoFolha::DestinatarioEmpresa(const std::string& quebra) const {
    // An empty break value returns quietly, while one without a company code leaves a notice for
    // the user.
    if (quebra.empty()) return {};
    const int empresa = EmpresaDaQuebra(quebra);
    if (empresa <= 0) {
        Inconsistencias->Add_Atencao("O arquivo \"" + quebra + "\" não identifica a empresa: não foi enviado a ninguém.");
        return {};
    }
    // A company without a registered recipient gives an empty address and an empty name.
    return TConsultaEmpresaRelatorio::Destinatario(Servico<DbContext>(), empresa).value_or(std::pair<std::string, std::string>());
}

std::string TfrRelatorioEspelhoResumoFolha::GetEmailListaArquivo(const std::string& quebra) const {
    // The address is the first of the pair and the name the second. Each getter does the whole
    // lookup again, including the notice when the company is not identified.
    return DestinatarioEmpresa(quebra).first;
}
std::string TfrRelatorioEspelhoResumoFolha::GetNomeDestinatarioListaArquivo(const std::string& quebra) const {
    return DestinatarioEmpresa(quebra).second;
}

void TfrRelatorioEspelhoResumoFolha::BeforeExportarSequencia(const TDateTime_VEK& primeira, const TDateTime_VEK& segunda) {
    TfrRelatorioPreviaRescisao::BeforeExportarSequencia(primeira, segunda);
    // Running as that service, the fields keep what they hold and the dates of the sequence are
    // not applied.
    if (Host().IsServiceZorel()) return;
    // The field is replaced only when the month differs, so a particular day already typed within
    // the same month is kept.
    if (!primeira.IsEmpty() && AnoMes(primeira) != getRefFolha()) edREFFN->SetData(primeira);
    if (!segunda.IsEmpty() && AnoMes(segunda) != getRefPagamento()) edRefPagamento->SetData(segunda);
    // For this kind the first date is the payment competence, so it overrides what the second date
    // has just set, and the payroll field goes back to empty as the kind requires.
    if (getTipoCalculo() == ccCompetenciaeSocial) {
        edRefPagamento->SetData_AnoMesBD(AnoMes(primeira));
        edREFFN->Clear();
    }
}

}  // namespace pm
