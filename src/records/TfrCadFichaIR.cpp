/*
 * Runs the register of income-tax sheet rows typed by hand, from opening to saving. The
 * constructor builds the edits and hooks the container's events, FormCreate connects the manager,
 * and SetListaObj may then fill the key and load a row. The kind chosen in the combo and the RRA
 * box decide which fields are open, through HabilitaCampo. FInsert, set by the insert event and
 * cleared on load or after saving, separates a new row from a stored one: it governs the proposed
 * payment date and the question about alimony beneficiaries. On saving, fcIRValidateOK may refuse,
 * and fcIRBeforePostClick then fills the derived columns.
 */
#include "records/TfrCadFichaIR.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/managers/TEmpCalc.h"
#include "platform/staff/managers/TRH_COLCON_BENEFMGR.h"
#include "platform/staff/managers/TRH_COLCON_VINCMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "records/DataPagamentoFichaIR.h"
#include "records/TTiposCalculoFichaIR.h"
#include "records/TfrConsultaFichaIRTreeview.h"

namespace pm {

namespace {
// These are zero-based positions in the kind combo, not stored codes. They hold only while
// TextosFichaManual and CodigosFichaManual keep their order, so inserting a kind before one of
// them means changing the number here too.
constexpr int kPosFolhaAvulsa = 10, kPosFerias = 7, kPosAdiantamento13 = 11, kPosComplementar = 3,
              kPosComplementarRescisao = 4;
// Value of GRUPOCLA for which DataProposta takes the company's contributor payment rule instead of
// the general one.
constexpr int kGrupoContribuinte = 2;
}  // namespace

const char* const TfrCadFichaIR::kDicaRRA =
    "Atenção! \r\nQuando selecionado tipo folha complementar RRA e rescisão complementar RRA, \r\nos campos necessários "
    "para preenchimento são: \r\n \r\nPeríodo RRA = Realizar cadastro referente ao período de RRA \r\nRendimento "
    "tributável RRA = Preencher com a base bruta total de cálculo \r\nPrevidência oficial RRA = Preencher com o desconto "
    "de INSS total do cálculo \r\nImposto retido RRA = Preencher com o valor de IRRF total \r\nDespesas judiciais RRA = "
    "Preencher com o valor de despesas judiciais do processo \r\nPensão alimentícia RRA = Preencher com o total de pensão "
    "do cálculo \r\n \r\nOs demais campos de deduções, não devem ser preenchidos, pois para o cálculo de RRA, \r\nsão "
    "considerados APENAS deduções de INSS e Pensão. \r\nEntão, ao preencher de forma indevida, poderá gerar diferenças "
    "nas entregas da DIRF.\r\n \r\nPara lançamentos com várias competências, os valores informados devem ser "
    "rateados.\r\nPara lançamentos com apenas uma competência, deverá ser informado os valores totais.";

// The control pointers have no initial value in the class, so each one may be used only after the
// Add or Campo call that fills it. That is why the company edit is made before the employee and
// sheet code edits that take it as master.
TfrCadFichaIR::TfrCadFichaIR(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Cadastro de ^IR");
    fcIR = Add<TFieldsContainerFolha>("fcIR");
    spColaborador = Add<TSpeedButton>("spColaborador", tbPadrao);
    spColaborador->SetCaption("Beneficiário pensão");
    spColaborador->SetHint("Valores da pensão alimentícia por beneficiário");
    spColaborador->OnClick = Method(this, &TfrCadFichaIR::spColaboradorClick);

    Campo(*fcIR, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMaxLength(6);
    Campo(*fcIR, "BDCODCOL", lbCODCOL, "* Colaborador:", edCODCOL, "edCODCOL").SetChave().SetObrigatorio();
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(6);
    // Last of the three key columns. Company and employee are both masters of this search because
    // a sheet code identifies a row only together with them.
    Campo(*fcIR, "BDCODFIR", lbCODFIR, "Código:", edCODFIR, "edCODFIR").SetChave().SetNovoCodigo();
    edCODFIR->SetPesquisa(TFichaIRRFMGR::kTable, "BDCODFIR", "BDCODFIR");
    edCODFIR->AddMasterEdit(edCODEMP);
    edCODFIR->AddMasterEdit(edCODCOL);
    edCODFIR->SetValidaCodigo(false);
    edCODFIR->SetMaxLength(6);

    Campo(*fcIR, "BDTIPOCALCFIR", lbTIPOCALCFIR2, "Tipo:", cbTIPOCALCFIR2, "cbTIPOCALCFIR2").SetObrigatorio();
    // Codes and texts are loaded as parallel lists: the text at position n stands for the code at
    // position n, and RetornaTipoCalculo relies on the same pairing. A list changed alone would
    // store the wrong kind.
    std::vector<DbValue> codigos;
    for (int c : CodigosFichaManual()) codigos.emplace_back(c);
    fcIR->Campo("BDTIPOCALCFIR")->SetValores(std::move(codigos));
    for (const std::string& texto : TextosFichaManual()) cbTIPOCALCFIR2->Items().Add(texto);
    cbTIPOCALCFIR2->OnChange = Method(this, &TfrCadFichaIR::cbTIPOCALCFIR2Change);
    ckRRA = Add<TCheckBox>("ckRRA");
    ckRRA->SetCaption("RRA");
    ckRRA->OnClick = Method(this, &TfrCadFichaIR::ckRRAClick);
    imInfoRRA = Add<TLabel>("imInfoRRA");
    imInfoRRA->SetCaption("(i)");
    Campo(*fcIR, "BDCODPERRRA", lbCODPERRRA, "Período RRA:", edCODPERRRA, "edCODPERRRA");
    edCODPERRRA->SetPesquisa("KPXF_BASE_TPERIODORRA", "BDCODPERRRA", "BDDESCRRA");
    edCODPERRRA->SetMaxLength(4);
    Campo(*fcIR, "BDCODTCA", lbCODTCA, "Tipo folha avulsa:", edCODTCA, "edCODTCA");
    edCODTCA->SetPesquisa("KPX_BASE_TTIPOCALCAVUL", "BDCODTCA", "BDDESCTCA");
    edCODTCA->SetMaxLength(4);
    Campo(*fcIR, "BDREFFIR", lbREFFIR, "Competência:", edREFFIR, "edREFFIR").SetCompetencia().SetObrigatorio();
    edREFFIR->OnExit = Method(this, &TfrCadFichaIR::edREFFIRExit);
    // the tax month is the payment's: a row without its date would fall in no month
    Campo(*fcIR, "BDDATAFIR", lbDATAFIR, "Data de pagamento:", edDATAFIR, "edDATAFIR").SetObrigatorio();
    Campo(*fcIR, "BDCODFERFIR", lbCODFERFIR, "Código de férias:", edCODFERFIR, "edCODFERFIR").SetDecimais(0);
    edCODFERFIR->SetDigitos(2);
    edCODFERFIR->SetDecimais(0);
    Campo(*fcIR, "BDINIPERAQUISFIR", lbINIPERAQUISFIR, "Início do período aquisitivo:", edINIPERAQUISFIR,
          "edINIPERAQUISFIR");

    // Makes one amount field. The label and edit are taken by reference so that Campo can fill the
    // class members, and the limits are set afterwards because the edit does not exist before. A
    // null pai leaves the parent to Campo; the group box is passed for the secondary amounts.
    auto dinheiro = [this](const char* coluna, TLabel*& label, const char* legenda, TEdit_Numerico_Padrao_VEK*& edit,
                           const char* nome, TWinControl* pai) {
        Campo(*fcIR, coluna, label, legenda, edit, nome, pai);
        edit->SetDigitos(9);
        edit->SetDecimais(2);
        edit->SetAceitaNegativo(false);
    };
    dinheiro("BDBASEIRFIR", lbBASEIRFIR, "Rendimento tributável:", edBASEIRFIR, "edBASEIRFIR", nullptr);
    dinheiro("BDVALDEPFIR", lbVALDEPFIR, "Dependente:", edVALDEPFIR, "edVALDEPFIR", nullptr);
    dinheiro("BDVALINSSFIR", lbVALINSSFIR, "Previdência oficial:", edVALINSSFIR, "edVALINSSFIR", nullptr);
    dinheiro("BDVALIRFIR", lbVALIRFIR, "Imposto retido:", edVALIRFIR, "edVALIRFIR", nullptr);
    gbOutrosValores = Add<TGroupBox>("gbOutrosValores");
    gbOutrosValores->SetCaption(" Outros valores ");
    TWinControl* g = gbOutrosValores;
    dinheiro("BDDESPMEDFIR", lbDESPMEDFIR, "Despesas médicas:", edDESPMEDFIR, "edDESPMEDFIR", g);
    dinheiro("BDAJUDACUSTOFIR", lbAJUDACUSTOFIR, "Ajuda de custos:", edAJUDACUSTOFIR, "edAJUDACUSTOFIR", g);
    dinheiro("BDDESPJUDFIR", lbDESPJUDFIR, "Despesas judiciais:", edDESPJUDFIR, "edDESPJUDFIR", g);
    dinheiro("BDPENALIMFIR", lbPENALIMFIR, "Pensão alimentícia:", edPENALIMFIR, "edPENALIMFIR", g);
    dinheiro("BDDISTRLUCROFIR", lbDISTRLUCROFIR, "Lucros e dividendos apurados a partir de 1996:", edDISTRLUCROFIR,
             "edDISTRLUCROFIR", g);
    dinheiro("BDPREVPRIVFIR", lbPREVPRIVFIR, "Previdência privada:", edPREVPRIVFIR, "edPREVPRIVFIR", g);
    dinheiro("BDVALINDFIR", lbVALINDFIR, "Indenizações por rescisão de contrato:", edVALINDFIR, "edVALINDFIR", g);
    dinheiro("BDVALABOFIR", lbVALABOFIR, "Abono pecuniário:", edVALABOFIR, "edVALABOFIR", g);
    dinheiro("BDVALORDESCONTOSIMPLIFICADO", lbVALORDESCONTOSIMPLIFICADO, "Desconto simplificado:",
             edVALORDESCONTOSIMPLIFICADO, "edVALORDESCONTOSIMPLIFICADO", g);
    dinheiro("BDAUXILIOMORADIAFIR", lbAUXILIOMORADIAFIR, "Auxílio moradia:", edAUXILIOMORADIAFIR, "edAUXILIOMORADIAFIR", g);
    dinheiro("BDDIARIAFIR", lbDIARIASFIR, "Diárias:", edDIARIASFIR, "edDIARIASFIR", g);
    dinheiro("BDBOLSAMEDICOFIR", lbBOLSAMEDICOFIR, "Bolsa médico residente:", edBOLSAMEDICOFIR, "edBOLSAMEDICOFIR", g);
    dinheiro("BDJUROSMORAFIR", lbJUROSMORAFIR, "Juros mora recebidos:", edJUROSMORAFIR, "edJUROSMORAFIR", g);
    Campo(*fcIR, "BDDESCRENDISENTOSFIR", lbDESCRENDISENTOSFIR, "Outros rendimentos isentos:", edDESCRENDISENTOSFIR,
          "edDESCRENDISENTOSFIR", g);
    edDESCRENDISENTOSFIR->SetMaxLength(200);
    dinheiro("BDRENDISENTOSFIR", lbRENDISENTOSFIR, "Valor:", edRENDISENTOSFIR, "edRENDISENTOSFIR", g);
    // Display only, closed both at the column and at the control, so the user cannot type over the
    // value.
    Campo(*fcIR, "BDDEMDEV", lbDEMDEV, "Demonstrativo:", edDEMDEV, "edDEMDEV").SetSomenteLeitura();
    edDEMDEV->SetReadOnly(true);
    edDEMDEV->SetEnabled(false);
    // This column has no control: it takes the fixed value 0, which marks no choice of the user.
    fcIR->Add("BDCCFIR", nullptr).SetValorFixo(DbValue(0));

    // Insert and load set the state the other handlers read, so they must stay paired: each one
    // undoes what the other did to FInsert and to the competence edit.
    fcIR->AfterInsert = Method(this, &TfrCadFichaIR::fcIRAfterInsert);
    fcIR->AfterLoadFields = Method(this, &TfrCadFichaIR::fcIRAfterLoadFields);
    fcIR->AfterCancel = Method(this, &TfrCadFichaIR::fcIRAfterCancel);
    fcIR->AfterDelete = Method(this, &TfrCadFichaIR::fcIRAfterDelete);
    fcIR->OnValidateOK = [this](TObject* s, bool& inconsistente) { fcIRValidateOK(s, inconsistente); };
    fcIR->BeforeApplyUpdates = Method(this, &TfrCadFichaIR::fcIRBeforePostClick);
    fcIR->AfterConfirmation = Method(this, &TfrCadFichaIR::fcIRAfterPostClick);
}

void TfrCadFichaIR::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    // The handlers for load and save use FFicha without testing it, so it has to be created before
    // the container can load or save anything.
    FFicha = Possui(TFichaIRRFMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*FFicha, *fcIR);
    fcIR->SetSearchWithOwner("TfrConsultaFichaIR", edCODFIR);
    // The cast gives null when the owner is not a form, and then there is nothing to disable.
    // Otherwise the owner stays disabled until FormClose enables it again.
    FOwnerForm = dynamic_cast<TForm*>(Owner());
    if (FOwnerForm != nullptr) FOwnerForm->SetEnabled(false);
    imInfoRRA->SetHint(kDicaRRA);
    for (TControl* c : std::initializer_list<TControl*>{ckRRA, lbCODPERRRA, edCODPERRRA}) c->SetEnabled(false);
    // Called directly to set the opening state. With no kind chosen the position matches none of
    // the constants, so the fields of the single-purpose kinds close and the common amounts open.
    cbTIPOCALCFIR2Change(nullptr);
    spColaborador->SetEnabled(false);
}

void TfrCadFichaIR::FormClose(TCloseAction& action) {
    TfrDigitacao_Padrao_VEK::FormClose(action);
    // Whatever form was disabled in FormCreate is enabled again here; skipping this would leave it
    // unusable. Only a TfrConsultaFichaIRTreeview is also refreshed, and a null owner falls
    // through both tests.
    if (FOwnerForm != nullptr) FOwnerForm->SetEnabled(true);
    if (auto* arvore = dynamic_cast<TfrConsultaFichaIRTreeview*>(FOwnerForm)) arvore->AtualizaAposCadastro();
}

// Takes [company, employee] or [company, employee, sheet code]. With [1, 25] it fills both edits
// and puts the focus on the employee; with [1, 25, 3] it also fills the code, loads that row and
// puts the focus on the code. A list of fewer than two items changes nothing beyond the base
// class's own handling.
void TfrCadFichaIR::SetListaObj(const TListaObj& lista) {
    TfrDigitacao_Padrao_VEK::SetListaObj(lista);
    if (lista.Count() < 2) return;
    // An item that is not a TInteger_VEK counts as 0, and the tests below skip 0 and negative
    // values, so an absent part of the key leaves its edit untouched.
    const auto valor = [&lista](int i) {
        const auto* v = lista.As<TInteger_VEK>(i);
        return v != nullptr ? v->GetValor() : 0;
    };
    if (valor(0) > 0) {
        edCODEMP->SetText(std::to_string(valor(0)));
        edCODEMP->AtualizaDescricao();
    }
    if (valor(1) > 0) {
        edCODCOL->SetText(std::to_string(valor(1)));
        edCODCOL->AtualizaDescricao();
    }
    if (lista.Count() == 3 && valor(2) > 0 && valor(0) > 0 && valor(1) > 0) {
        edCODFIR->SetText(std::to_string(valor(2)));
        // The lookup goes by the whole key, which is why this branch demands all three values
        // above zero and runs after the three edits are filled.
        fcIR->Localiza();
        if (edCODFIR->CanFocus()) edCODFIR->SetFocus();
    } else if (valor(1) > 0 && edCODCOL->CanFocus()) {
        edCODCOL->SetFocus();
    }
}

int TfrCadFichaIR::RetornaTipoCalculo() const {
    const int posicao = cbTIPOCALCFIR2->ItemIndex();
    // The test for a negative position must come first: -1 cast to size_t would become a huge
    // index into the list.
    return posicao < 0 ? 0 : CodigosFichaManual()[static_cast<size_t>(posicao)];
}

// Opens or closes a control with its label and keeps the column in step. A closed field is never
// required, even if obrigatorio is true, since the user could not fill it.
void TfrCadFichaIR::HabilitaCampo(TControl* controle, TLabel* label, bool habilita, bool obrigatorio) {
    controle->SetEnabled(habilita);
    if (label != nullptr) label->SetEnabled(habilita);
    TCampoContainer* campo = fcIR->CampoDoControle(controle);
    // A control with no column in the container is only enabled or disabled.
    if (campo == nullptr) return;
    campo->SetObrigatorio(habilita && obrigatorio);
    // Closing a field empties it, so a value typed for one kind is not saved under another: a
    // vacation code disappears when the kind changes. While a row is being loaded the clearing is
    // skipped, so that stored values survive.
    if (!habilita && !fcIR->Carregando()) campo->Limpa();
}

void TfrCadFichaIR::cbTIPOCALCFIR2Change(TObject*) {
    const int posicao = cbTIPOCALCFIR2->ItemIndex();
    // Each of these fields belongs to a single kind and is required exactly while that kind is
    // chosen.
    HabilitaCampo(edCODTCA, lbCODTCA, posicao == kPosFolhaAvulsa, true);
    HabilitaCampo(edCODFERFIR, lbCODFERFIR, posicao == kPosFerias, true);
    HabilitaCampo(edINIPERAQUISFIR, lbINIPERAQUISFIR, posicao == kPosFerias, true);
    // the advance of the 13th salary has no tax of its own: only what is paid apart is typed
    const bool adiantamento13 = posicao == kPosAdiantamento13;
    // For the 13th salary advance these thirteen fields close, which also empties what was typed
    // in them. Amounts absent from the table, such as alimony, court expenses and housing aid,
    // stay open for every kind. A new amount that the advance should not accept has to be added
    // here.
    const std::pair<TControl*, TLabel*> fechados[] = {
        {edBASEIRFIR, lbBASEIRFIR},         {edVALDEPFIR, lbVALDEPFIR},           {edVALINSSFIR, lbVALINSSFIR},
        {edVALIRFIR, lbVALIRFIR},           {edDESPMEDFIR, lbDESPMEDFIR},         {edDISTRLUCROFIR, lbDISTRLUCROFIR},
        {edAJUDACUSTOFIR, lbAJUDACUSTOFIR}, {edPREVPRIVFIR, lbPREVPRIVFIR},       {edVALINDFIR, lbVALINDFIR},
        {edVALABOFIR, lbVALABOFIR},         {edDESCRENDISENTOSFIR, lbDESCRENDISENTOSFIR},
        {edRENDISENTOSFIR, lbRENDISENTOSFIR}, {edBOLSAMEDICOFIR, lbBOLSAMEDICOFIR}};
    for (const auto& [controle, label] : fechados) HabilitaCampo(controle, label, !adiantamento13, false);
    const bool rra = posicao == kPosComplementar || posicao == kPosComplementarRescisao;
    ckRRA->SetEnabled(rra);
    // The box is unticked when the kind no longer allows RRA, because fcIRBeforePostClick stores
    // its state in BDVERCALCRRA whatever the kind is.
    if (!rra && ckRRA->Checked()) ckRRA->SetChecked(false);
}

void TfrCadFichaIR::ckRRAClick(TObject*) {
    const bool rra = ckRRA->Checked();
    struct Legenda {
        TLabel* label;
        const char* normal;
        const char* rra;
    };
    // Only the captions change with the box; the edits and their columns are the same for RRA and
    // ordinary rows.
    const Legenda legendas[] = {{lbBASEIRFIR, "Rendimento tributável:", "Rendimento tributável RRA:"},
                                {lbVALINSSFIR, "Previdência oficial:", "Previdência oficial RRA:"},
                                {lbVALIRFIR, "Imposto retido:", "Imposto retido RRA:"},
                                {lbDESPJUDFIR, "Despesas judiciais:", "Despesas judiciais RRA:"},
                                {lbPENALIMFIR, "Pensão alimentícia:", "Pensão alimentícia RRA:"}};
    for (const Legenda& l : legendas) l.label->SetCaption(rra ? l.rra : l.normal);
    // required, with its own message (fcIRValidateOK)
    HabilitaCampo(edCODPERRRA, lbCODPERRRA, rra, false);
    // Emptied on its own because HabilitaCampo clears the column only, and not even that while a
    // row is loading.
    if (!rra) edCODPERRRA->SetDescricao("");
}

// Reads the company's payment rule and the employee's link for the competence, then leaves the
// date itself to DataPagamentoFichaIR. The managers are local and released on return.
std::optional<TDateTime_VEK> TfrCadFichaIR::DataProposta() const {
    const int empresa = edCODEMP->ValorInteger(), colaborador = edCODCOL->ValorInteger();
    const int competencia = edREFFIR->GetData_AnoMesBD();
    DbContext& db = Servico<DbContext>();
    auto empresaCalc = TEmpCalc::CreateMgr(db, nullptr, false);
    auto vinculo = TRH_COLCON_VINCMGR::CreateMgr(db, nullptr, false);
    // The link is read only if the company was found; either failure ends without a proposal.
    if (!empresaCalc->Select_CadFichaIR(empresa, competencia) || !vinculo->Select_CadFichaIR(empresa, colaborador, competencia))
        return std::nullopt;
    // An employee whose GRUPOCLA is 2 follows GetPagEmpContr; any other group follows GetPagEmp.
    const int opcao = vinculo->GetGRUPOCLA() == kGrupoContribuinte ? empresaCalc->GetPagEmpContr() : empresaCalc->GetPagEmp();
    const int posicao = cbTIPOCALCFIR2->ItemIndex();
    std::vector<THoliday> feriados;
    THolidayPlace local;
    // The holiday month depends on the kind and the payment rule, so it may differ from the
    // competence. When it is not above 0 the holidays are not read, and the calculation receives
    // an empty list and a default place.
    if (const int mes = MesFeriadosFichaIR(posicao, opcao, competencia); mes > 0) {
        auto leitor = TFeriadosMGR::CreateMgr(db, nullptr);
        const TReferencia_VEK referencia(mes);
        leitor->SelectFer(referencia.GetPriDiaToDate(), referencia.GetUltDiaToDate());
        feriados = leitor->GetFeriados();
        local = leitor->GetLocalFeriados(empresa, colaborador, referencia.GetPriDiaToDate());
    }
    return DataPagamentoFichaIR(posicao, opcao, competencia, feriados, local);
}

void TfrCadFichaIR::edREFFIRExit(TObject*) {
    // A date is proposed only for a row being inserted; the payment date of a stored row is left
    // as it was saved.
    if (!FInsert || fcIR->Estado() != TEstadoRegistro::Inclusao || edREFFIR->GetExitAcima()) return;
    // DataProposta searches by company, employee and competence, so all three must be filled and
    // the competence valid.
    if (edREFFIR->IsEmpty() || !edREFFIR->ValidaData() || !edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) return;
    // A proposal replaces any date already in the edit, while no proposal leaves it alone. Leaving
    // the competence again on a new row therefore overwrites a date typed by hand.
    if (const std::optional<TDateTime_VEK> data = DataProposta()) edDATAFIR->SetData(*data);
}

// A new row has no saved key for beneficiaries to belong to, so their button closes. The
// competence is opened again because loading a row locks it.
void TfrCadFichaIR::fcIRAfterInsert(TObject*) {
    FInsert = true;
    spColaborador->SetEnabled(false);
    edREFFIR->SetReadOnly(false);
    ckRRA->SetChecked(false);
}

void TfrCadFichaIR::fcIRAfterCancel(TObject*) { spColaborador->SetEnabled(false); }

void TfrCadFichaIR::fcIRAfterDelete(TObject*) { spColaborador->SetEnabled(false); }

// Locks the competence of a stored row and rebuilds the screen state from its columns.
void TfrCadFichaIR::fcIRAfterLoadFields(TObject*) {
    FInsert = false;
    edREFFIR->SetReadOnly(true);
    // Has to run before the RRA box is set below, since it unticks the box for kinds without RRA
    // and opens or closes it.
    cbTIPOCALCFIR2Change(nullptr);
    const int codigo = FFicha->FN("BDTIPOCALCFIR").IsNull() ? 0 : FFicha->FN("BDTIPOCALCFIR").AsInteger();
    const bool periodo = !FFicha->FN("BDCODPERRRA").IsNull() && FFicha->FN("BDCODPERRRA").AsInteger() > 0;
    // The box is rebuilt from the kind and the period: code 9010 with period 5 ticks it, while
    // 9010 with a null or zero period, or 9000 with period 5, leaves it unticked.
    ckRRA->SetChecked((codigo == 9010 || codigo == 9011) && periodo);
    spColaborador->SetEnabled(edPENALIMFIR->GetValor() != Currency());
}

// Refuses the save by setting inconsistente, which it never sets back to false. The first failure
// returns at once, so the user sees one message at a time.
void TfrCadFichaIR::fcIRValidateOK(TObject*, bool& inconsistente) {
    if (ckRRA->Checked() && !edCODPERRRA->ValorInformado()) {
        DlgWarOk(this, kPeriodoRRAObrigatorio);
        if (edCODPERRRA->CanFocus()) edCODPERRRA->SetFocus();
        inconsistente = true;
        return;
    }
    // The beneficiaries are looked up only when there is alimony; a row with zero alimony costs no
    // query and needs no beneficiary.
    if (edPENALIMFIR->GetValor() != Currency() &&
        !TRH_COLCON_BENEFMGR::CreateMgr(Servico<DbContext>(), nullptr)->TemBeneficiarioPensao(edCODEMP->ValorInteger(),
                                                                                           edCODCOL->ValorInteger())) {
        DlgWarOk(this, kSemBeneficiario);
        if (edCODFIR->CanFocus()) edCODFIR->SetFocus();
        inconsistente = true;
    }
}

void TfrCadFichaIR::fcIRBeforePostClick(TObject*) {
    FFicha->Edit();
    // The tax month comes from the payment date, not from the competence: a January competence
    // paid on 5 February is stored under February. Writing it just before the updates are applied
    // keeps it in step with the last date typed.
    FFicha->FN("BDREFIRFIR").SetAsInteger(edDATAFIR->GetData().GetAnoMes());
    FFicha->FN("BDVERCALCRRA").SetAsInteger(ckRRA->Checked() ? 1 : 0);
    FFicha->Post();
}

void TfrCadFichaIR::fcIRAfterPostClick(TObject*) {
    // Copied before FInsert is cleared, because the question below is asked only for a row just
    // created.
    const bool novo = FInsert;
    FInsert = false;
    spColaborador->SetEnabled(edPENALIMFIR->GetValor() != Currency());
    // The tests run left to right, so the dialog appears only for a new row with alimony.
    // Answering yes goes through the same checks as the button.
    if (novo && edPENALIMFIR->GetValor() != Currency() && DlgConfSimNao(this, kPerguntaPensao) == mrYes)
        spColaboradorClick(nullptr);
}

void TfrCadFichaIR::spColaboradorClick(TObject*) {
    if (!edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) return;
    if (!edCODFIR->ValorInformado()) {
        DlgWarOk(this, kSemCodigo);
        return;
    }
    // the beneficiaries belong to the stored row: its key is the one this screen saved
    if (fcIR->Estado() != TEstadoRegistro::Alteracao || fcIR->Alterado()) {
        DlgWarOk(this, kGraveAntes);
        return;
    }
    // The items are positional, all as text after the form itself. The kind goes twice, as combo
    // position and as stored code, and the last item is the tax month taken from the payment date,
    // which can differ from the competence sent earlier.
    TListaObj lista;
    lista.Add(TListaItem(static_cast<TObject*>(this)));
    lista.AddString(std::to_string(edCODEMP->ValorInteger()));
    lista.AddString(std::to_string(edCODCOL->ValorInteger()));
    lista.AddString(std::to_string(edREFFIR->GetData_AnoMesBD()));
    lista.AddString(std::to_string(cbTIPOCALCFIR2->ItemIndex()));
    lista.AddString(edPENALIMFIR->GetValor().ToString(2, false));
    lista.AddString(std::to_string(edCODFIR->ValorInteger()));
    lista.AddString(std::to_string(RetornaTipoCalculo()));
    lista.AddString(std::to_string(edDATAFIR->GetData().GetAnoMes()));
    // Modal, so the reload below runs only after the beneficiaries' screen has closed.
    TPackages_Padrao_VEK::CarregaFormModal("TfrCadPensaoFichaIR", this, lista);
    // the alimony total as the beneficiaries' rows left it
    fcIR->Localiza();
}

}  // namespace pm
