/*
 * Shows collective vacations as a tree of company, start, days, employee and acquisition period,
 * and deletes the part under the selected node. Selecting a node runs the base's grid load, after
 * which pMontaBasesTotais copies the vacation's dates and days into the tab. The getters turn a
 * node's keys into the values that both the tree building and the deletion filter use. A deletion
 * goes from the button or the Delete key through mmExcluirClick to FExclusao, and ends by loading
 * the tree again. FormCreate must have run before that, as it makes FExclusao and the log.
 */
#include "records/TfrConsultaFeriasColetivas.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/staff/events/TFiltroFeriasColetivas.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TNoGrupo.h"
#include "platform/vekcontrols/TUsuarioMGR.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "records/TDadosConsultaFeriasColetivas.h"
#include "records/TExclusaoFeriasColetivas.h"

namespace pm {

namespace {

// Depths in the tree, counted from the company at 0. The acquisition period sits below the
// employee, at 4, and has no constant because nothing is deleted from there.
constexpr int kNivelInicio = 1, kNivelDias = 2, kNivelColaborador = 3;

// Lives as long as the program because ChaveDoCaminho returns a reference to it; a local null
// would dangle.
const DbValue kNulo;

// Null reads as 0, which the deletion later takes as "not given" for the days and the employee.
int Inteiro(const DbValue& v) { return v.IsNull() ? 0 : v.AsInt32(); }
TDateTime_VEK Data(const DbValue& v) { return v.IsNull() ? TDateTime_VEK() : v.AsDate(); }

}  // namespace

TfrConsultaFeriasColetivas::TfrConsultaFeriasColetivas(TComponent* owner) : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetName("frConsultaFeriasColetivas");
    SetCaption("Consulta férias coletivas");
    spExcluir = Add<TSpeedButton>("spExcluir", tbConsulta);
    spExcluir->SetCaption("Excluir");
    spExcluir->SetHint("Excluir");
    spExcluir->SetImageIndex(3);
    spExcluir->SetEnabled(false);
    spExcluir->OnClick = Method(this, &TfrConsultaFeriasColetivas::mmExcluirClick);

    // Beside the grid, as a tab: the vacation's periods and days, a caption before each field.
    pcDadosFerias = Add<TPageControl>("pcDadosFerias");
    tsDadosFerias = Add<TTabSheet>("tsDadosFerias", pcDadosFerias);
    tsDadosFerias->SetCaption("Férias");
    pnDadosFerias = Add<TPanel>("pnDadosFerias", tsDadosFerias);
    auto rotulo = [this](const char* nome, const char* legenda) {
        auto* l = Add<TLabel>(nome, pnDadosFerias);
        l->SetCaption(legenda);
        return l;
    };
    auto data = [this](const char* nome) {
        auto* e = Add<TEdit_Date_Padrao_VEK>(nome, pnDadosFerias);
        e->SetTipo(TTipoData::tdData);
        e->SetAceitaVazio(true);
        e->SetEnabled(false);
        return e;
    };
    auto dias = [this](const char* nome) {
        auto* e = Add<TEdit_Numerico_Padrao_VEK>(nome, pnDadosFerias);
        e->SetDecimais(2);
        e->SetAceitaVazio(true);
        e->SetEnabled(false);
        return e;
    };
    lbINIPERAQUISFE = rotulo("lbINIPERAQUISFE", "Período aquisitivo:");
    edINIPERAQUISFE = data("edINIPERAQUISFE");
    lbFIMPERAQUISFE = rotulo("lbFIMPERAQUISFE", "até:");
    edFIMPERAQUISFE = data("edFIMPERAQUISFE");
    lbINIPERGOZOFE = rotulo("lbINIPERGOZOFE", "Período de gozo:");
    edINIPERGOZOFE = data("edINIPERGOZOFE");
    lbFIMPERGOZOFE = rotulo("lbFIMPERGOZOFE", "até:");
    edFIMPERGOZOFE = data("edFIMPERGOZOFE");
    lbCODFE = rotulo("lbCODFE", "Código férias:");
    edCODFE = Add<TEdit_Codigo_Padrao>("edCODFE", pnDadosFerias);
    edCODFE->SetMaxLength(2);
    edCODFE->SetEnabled(false);
    lbQTDGOZOFE = rotulo("lbQTDGOZOFE", "Dias de gozo:");
    edQTDGOZOFE = dias("edQTDGOZOFE");
    lbDiasLicenca = rotulo("lbDiasLicenca", "Dias de licença remunerada:");
    edDiasLicenca = dias("edDiasLicenca");
    // the tab stands right after the grid, the totals under both
    for (TControl* depois : std::initializer_list<TControl*>{grGrid, pcDadosFerias, pnProventos->Parent(), pnINSS->Parent()}) {
        // Taking the parent away and giving it back puts each control last among the form's
        // children, so the order of the loop becomes their order on the form.
        depois->SetParent(nullptr);
        depois->SetParent(this);
    }
    Inconsistencias = Add<TInconsistencias_VEK>("Inconsistencias");

    // The base loads the grid when the selection changes; the button follows it (keys included).
    const TTVChangedEvent carregaGrade = tvGrupos->OnChange;
    // The lambda holds its own copy of the base's handler, since OnChange is being replaced;
    // calling OnChange from inside would recurse. The grid is loaded first, then the button is
    // updated.
    tvGrupos->OnChange = [this, carregaGrade](TObject* sender, TTreeNode* node) {
        carregaGrade(sender, node);
        AtualizaExcluir();
    };
    tvGrupos->OnClick = Method(this, &TfrConsultaFeriasColetivas::tvGruposClick);
    tvGrupos->OnCustomDrawItem = Method(this, &TfrConsultaFeriasColetivas::tvGruposCustomDrawItem);
    tvGrupos->OnKeyDown = Method(this, &TfrConsultaFeriasColetivas::tvGruposKeyDown);
    tvGrupos->OnMouseDown = Method(this, &TfrConsultaFeriasColetivas::tvGruposMouseDown);
}

TfrConsultaFeriasColetivas::~TfrConsultaFeriasColetivas() = default;

void TfrConsultaFeriasColetivas::FormCreate() {
    TfrConsulta_Padrao_Calculos_Treeview::FormCreate();
    // mmExcluirClick uses the deletion object and the log without testing them, so both have to
    // exist before the button can be clicked.
    FExclusao = std::make_unique<TExclusaoFeriasColetivas>(Db(), this);
    FLogEvent = Create<TLogEvent>(this, std::string(), taProcesso);
    FLogEvent->SetForm("TfrConsultaFeriasColetivas");
    FListaCol.clear();
}

void TfrConsultaFeriasColetivas::FormDestroy() {
    TfrConsulta_Padrao_Calculos_Treeview::FormDestroy();
    FExclusao.reset();
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaFeriasColetivas::GetDadosConsultaCalculo() {
    return std::make_unique<TDadosConsultaFeriasColetivas>();
}

std::vector<std::string> TfrConsultaFeriasColetivas::GetDicionario() {
    // Earnings and deductions share one stored column: BDPROVENTO and BDDESCONTO both map to
    // BDVALVFE.
    return {"PHYSICTABLE=KPXF_EMP_TVERBAFE", "DATAMODULE=dmFolhaEmpresaConsulta", "TABLE=tbVerbaFE",
            "BDIGNREFV=BDIGNREFVFE",         "BDIGNVALV=BDIGNVALVFE",             "BDREFV=BDREFVFE",
            "BDREFAUXV=BDREFAUXVFE",         "BDPROVENTO=BDVALVFE",               "BDDESCONTO=BDVALVFE",
            "BDREF=BDREFFE"};
}

std::vector<std::string> TfrConsultaFeriasColetivas::TitulosGrade() const {
    return {"Códigos", "Descrições", "Referências", "Ref. Auxiliares", "Proventos", "Descontos"};
}

void TfrConsultaFeriasColetivas::fOnFieldDisplay(const std::string& campo, std::string& texto, const TNoGrupo& no) {
    // Start and days keep the incoming text and add to it, so 10 reads "10 Dias". The acquisition
    // node is rebuilt from its keys instead, because its text joins two of them, the period's
    // start and the vacation code.
    if (SameIdentifier(campo, "BDINIFER")) {
        texto = "Início de gozo: " + texto;
    } else if (SameIdentifier(campo, "BDQTDDIAS")) {
        texto += " Dias";
    } else if (SameIdentifier(campo, "BDINIPERAQUISFE")) {
        texto = "Período aquisitivo: " + Data(no.Chave("BDINIPERAQUISFE")).GetParseToStr(FmtDate) +
                " - código de férias: " + std::to_string(Inteiro(no.Chave("BDCODFE")));
    }
}

// A row belongs under the nodes of its company, start, days and employee, compared by their keys.
bool TfrConsultaFeriasColetivas::VerificaNodeParent(TTreeNode* node, int nivel, const DbRows& linhas, size_t linha) const {
    // Both tests must pass. The base's runs first, and below the employee it is the only one, as
    // the switch then answers true.
    if (!TfrConsulta_Padrao_Calculos_Treeview::VerificaNodeParent(node, nivel, linhas, linha)) return false;
    switch (nivel) {
        case 0: return Inteiro(linhas.At(linha, "BDCODEMP")) == GetCodEmp(node);
        case kNivelInicio: return Data(linhas.At(linha, "BDINIFER")) == GetIniFerCol(node);
        case kNivelDias: return Inteiro(linhas.At(linha, "BDQTDDIAS")) == GetQtdDiasFerCol(node);
        case kNivelColaborador: return Inteiro(linhas.At(linha, "BDCODCOL")) == GetCodCol(node);
        default: return true;
    }
}

void TfrConsultaFeriasColetivas::pMontaBasesTotais() {
    TfrConsulta_Padrao_Calculos_Treeview::pMontaBasesTotais();
    // The tab is filled from the first grid row alone. An empty grid is tested before row 0 is
    // asked for, and it blanks the fields just as a null does, so the dates of the node selected
    // before don't linger.
    const bool vazia = grGrid->RegistroCount() == 0;
    auto data = [&](TEdit_Date_Padrao_VEK* edit, const char* coluna) {
        const DbValue& v = vazia ? kNulo : grGrid->Valor(0, coluna);
        if (v.IsNull()) edit->SetText("");
        else edit->SetData(v.AsDate());
    };
    auto numero = [&](TEdit_Numerico_Padrao_VEK* edit, const char* coluna) {
        const DbValue& v = vazia ? kNulo : grGrid->Valor(0, coluna);
        if (v.IsNull()) edit->SetText("");
        else edit->SetValor(v.AsCurrency());
    };
    data(edINIPERGOZOFE, "BDINIPERGOZOFE");
    data(edFIMPERGOZOFE, "BDFIMPERGOZOFE");
    numero(edQTDGOZOFE, "BDQTDGOZOFE");
    edCODFE->SetText(vazia || grGrid->Valor(0, "BDCODFE").IsNull() ? "" : grGrid->Valor(0, "BDCODFE").AsString());
    data(edINIPERAQUISFE, "BDINIPERAQUISFE");
    data(edFIMPERAQUISFE, "BDFIMPERAQUISFE");
    numero(edDiasLicenca, "BDDIASLICFE");
}

// --- the path of a node --------------------------------------------------------------------------

TTreeNode* TfrConsultaFeriasColetivas::NoOuSelecionado(TTreeNode* node) const {
    // Can still be null when nothing is selected, so callers test the result again.
    return node != nullptr ? node : tvGrupos->Selected();
}

const DbValue& TfrConsultaFeriasColetivas::ChaveDoCaminho(TTreeNode* node, int nivelMinimo, const char* campo) const {
    node = NoOuSelecionado(node);
    const auto* no = node != nullptr ? dynamic_cast<const TNoGrupo*>(node->Data()) : nullptr;
    // A node above the asked level has no such key and yields null. GetCodCol on a days node
    // (level 2, below the 3 required) therefore gives 0, while on an acquisition node (level 4) it
    // reads the employee from that node's own keys.
    if (no == nullptr || node->Level() < nivelMinimo) return kNulo;
    return no->Chave(campo);
}

std::string TfrConsultaFeriasColetivas::GetTextLevel(TTreeNode* node, int level) const {
    node = NoOuSelecionado(node);
    // A node above the asked level has no ancestor there and gives an empty text. Otherwise the
    // walk climbs the parents: from an employee (3) to the start (1) takes two steps.
    if (node == nullptr || node->Level() < level) return {};
    while (node->Level() > level) node = node->Parent();
    return node->Text();
}

int TfrConsultaFeriasColetivas::GetCodEmp(TTreeNode* node) const { return Inteiro(ChaveDoCaminho(node, 0, "BDCODEMP")); }
int TfrConsultaFeriasColetivas::GetCodCol(TTreeNode* node) const {
    return Inteiro(ChaveDoCaminho(node, kNivelColaborador, "BDCODCOL"));
}
TDateTime_VEK TfrConsultaFeriasColetivas::GetIniFerCol(TTreeNode* node) const {
    return Data(ChaveDoCaminho(node, kNivelInicio, "BDINIFER"));
}
int TfrConsultaFeriasColetivas::GetQtdDiasFerCol(TTreeNode* node) const {
    return Inteiro(ChaveDoCaminho(node, kNivelDias, "BDQTDDIAS"));
}

// --- the delete button ---------------------------------------------------------------------------

void TfrConsultaFeriasColetivas::AtualizaExcluir() {
    const TTreeNode* node = tvGrupos->Selected();
    // No selection counts as level -1, which fails the range test like the company (0) and the
    // acquisition period (4) do.
    const int nivel = node != nullptr ? node->Level() : -1;
    spExcluir->SetEnabled(nivel >= kNivelInicio && nivel <= kNivelColaborador);
}

void TfrConsultaFeriasColetivas::tvGruposClick(TObject*) { AtualizaExcluir(); }

void TfrConsultaFeriasColetivas::tvGruposCustomDrawItem(TObject*, TTreeNode* node, TNodeStyle&) {
    // Painting the selected node serves as one more moment to bring the button up to date; the
    // style is left as it came.
    if (node == tvGrupos->Selected()) AtualizaExcluir();
}

void TfrConsultaFeriasColetivas::tvGruposKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    // Testing the button makes the key obey the same level rule as a click. Delete with Shift,
    // Ctrl or Alt is left alone, and zeroing the key marks it as handled.
    if (key == VK_DELETE && shift.Empty() && spExcluir->Enabled()) {
        key = 0;
        spExcluir->Click();
    }
}

void TfrConsultaFeriasColetivas::tvGruposMouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
    if (button == TMouseButton::mbLeft || button == TMouseButton::mbRight) AtualizaExcluir();
}

// --- the deletion --------------------------------------------------------------------------------

void TfrConsultaFeriasColetivas::mmExcluirClick(TObject*) {
    TTreeNode* node = tvGrupos->Selected();
    const int nivel = node != nullptr ? node->Level() : -1;
    // Repeats the button's rule, because this handler is public and can be called without the
    // button.
    if (nivel < kNivelInicio || nivel > kNivelColaborador) return;
    // The getters give 0 for levels under the selected node, and that sets the reach of the
    // deletion. With company 1, a start node gives days 0 and employee 0 (the whole start), a days
    // node gives 10 and 0, and an employee node gives 10 and 25. So a 0 is right under the
    // selected level but wrong at or above it: a days node read as 0 days would take the whole
    // start.
    const TFiltroFeriasColetivas filtro{GetCodEmp(node), GetIniFerCol(node), GetQtdDiasFerCol(node), GetCodCol(node)};
    // A path missing its company or its start would widen the deletion to every collective
    // vacation: nothing is deleted.
    const bool incompleto = !filtro.Completo() || (nivel >= kNivelDias && filtro.dias <= 0) ||
                            (nivel == kNivelColaborador && filtro.colaborador <= 0);
    if (incompleto) {
        DlgWarOk(this, "As férias coletivas do item selecionado não puderam ser identificadas. Nenhum registro foi excluído.");
        return;
    }
    const char* pergunta = nivel == kNivelColaborador ? "deseja realmente excluir este registro?"
                                                      : "deseja realmente excluir estas férias coletivas?";
    if (DlgConfSimNao(this, pergunta) != mrYes) return;
    // Removing a whole start or days group also asks for the process security check; one
    // employee's part needs the confirmation only.
    if (nivel < kNivelColaborador && !TUsuarioMGR::ShowSegurancaProcesso(*this)) {
        DlgWarOk(this, "Exclusão não foi realizada!");
        return;
    }

    // Emptied so that messages of an earlier deletion are not shown again after this one.
    Inconsistencias->Clear();
    // The progress window is made at the first deletion and reused by later ones.
    if (FStatus == nullptr) FStatus = Create<TfrStatusProcesso>(this, 1);
    FStatus->SetTexto(0, "Excluindo férias coletivas...");
    FStatus->SetPodeCancelar(false);
    FStatus->Inicia();
    try {
        // The start's text is passed whichever of the three levels is selected. FListaCol is
        // assigned only when Exclui returns, so after an exception it still holds the previous
        // deletion's employees.
        FListaCol = FExclusao->Exclui(filtro, GetTextLevel(node, kNivelInicio), *FLogEvent, *Inconsistencias);
    } catch (...) {
        // Closes the progress window before the exception goes on, or it would stay open behind
        // the error.
        FStatus->Finaliza();
        throw;
    }
    FStatus->Finaliza();
    if (Inconsistencias->TemErros()) Inconsistencias->Execute();
    // Runs with or without errors, so the tree shows what is stored now. The old node should not
    // be used after this point.
    Carrega();
}

}  // namespace pm
