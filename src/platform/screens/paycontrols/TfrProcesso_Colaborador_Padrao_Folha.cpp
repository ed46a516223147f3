/*
 * Selects the employees of a payroll run and walks them, calling the screen's Processo for each
 * one. PodeIniciarProcesso demands a company; SelecionaColaboradores opens the cursor, and
 * ChamaProcesso then goes through it, doing nothing if it was not opened. During the walk
 * GetCODEMP, GetCODCOL and ColaboradorAtual read the cursor's current row, which is how Processo
 * learns whom to handle. The cursor and the calculation tables it uses are owned together, and the
 * cursor must be released first.
 */
#include "platform/screens/paycontrols/TfrProcesso_Colaborador_Padrao_Folha.h"

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

namespace {

// The employees of a run, selected as the engines select them; it calculates nothing.
class TCursorColaboradores final : public TCalculo {
public:
    TCursorColaboradores(DbContext& db, TComponent* owner)
        : TCalculo(db, owner, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0) {}
    // The steps a calculation would take are empty here and in Grava and Descarta below, so
    // walking this cursor stores nothing; what is used is its selection and its navigation.
    void Execute() override {}
    int Pendentes() const override { return 0; }

protected:
    void Grava(Transaction&) override {}
    void Descarta() override {}
};

}  // namespace

TfrProcesso_Colaborador_Padrao_Folha::TfrProcesso_Colaborador_Padrao_Folha(TComponent* owner)
    : TfrProcesso_Padrao_VEK(owner) {
    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisaEmpresas();
    lbCODCOL = Add<TLabel>("lbCODCOL");
    lbCODCOL->SetCaption("Colaborador:");
    edCODCOL = Add<TEdit_Codigo_Search_Folha>("edCODCOL");
    edCODCOL->SetPesquisa("VW_COLABORADORES_REF_ATUAL", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    // Ties the employee search to the company field, which therefore has to be created first.
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(9);
    lbCODCOLCON = Add<TSpeedButton>("lbCODCOLCON");
    lbCODCOLCON->SetCaption("Colaborador:");
    lbCODCOLCON->SetHint("Congela o colaborador");
    // A group of its own makes the button stay down when clicked, and AllowAllUp lets a second
    // click release it. That pressed state is what lbCODCOLCONClick passes on as frozen or not.
    lbCODCOLCON->SetGroupIndex(1);
    lbCODCOLCON->SetAllowAllUp(true);
    lbCODCOLCON->OnClick = Method(this, &TfrProcesso_Colaborador_Padrao_Folha::lbCODCOLCONClick);
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetHint("Consulta");
    spConsulta->OnClick = [this](TObject* sender) { spConsultaClick(sender); };
}

// The cursor goes before the tables it points to, and both while the host's database is open.
TfrProcesso_Colaborador_Padrao_Folha::~TfrProcesso_Colaborador_Padrao_Folha() {
    cursor_.reset();
    tabelas_.reset();
}

void TfrProcesso_Colaborador_Padrao_Folha::lbCODCOLCONClick(TObject* sender) {
    lbCODCOLCONClickCongela(sender, lbCODCOLCON->Down());
}

void TfrProcesso_Colaborador_Padrao_Folha::FormShow() {
    TfrProcesso_Padrao_VEK::FormShow();
    IniciaEmpresaDaSessao(*edCODEMP);
}

std::vector<int> TfrProcesso_Colaborador_Padrao_Folha::EmpresasSelecionadas() const {
    if (!empresasSelecionadas_.empty()) return empresasSelecionadas_;
    if (edCODEMP->ValorInformado()) return {edCODEMP->ValorInteger()};
    // several codes typed or ticked (F11): the stored companies among them
    if (edCODEMP->MultiSelecao() && !edCODEMP->Selecao().Vazia()) return edCODEMP->SelecaoCadastrada();
    // An empty list is the "no company" answer that PodeIniciarProcesso refuses.
    return {};
}

bool TfrProcesso_Colaborador_Padrao_Folha::PodeIniciarProcesso() {
    if (!TfrProcesso_Padrao_VEK::PodeIniciarProcesso()) return false;
    if (!EmpresasSelecionadas().empty()) return true;
    DlgInfOk(this, "Informe a empresa");
    if (edCODEMP->CanFocus()) edCODEMP->SetFocus();
    return false;
}

void TfrProcesso_Colaborador_Padrao_Folha::SelecionaColaboradores(int referencia, const std::vector<int64_t>& sindicatos,
                                                                  const std::vector<int64_t>& classes, TParCalculo par) {
    // Assigning the new cursor destroys the old one while the tables it points to still exist.
    // Replacing the tables first would leave the old cursor pointing at freed memory.
    cursor_ = std::make_unique<TCursorColaboradores>(Servico<DbContext>(), this);
    // The cursor keeps the tables it was given for as long as it lives.
    tabelas_ = std::make_unique<TTabelasCalculo>();
    TSelecaoCalculo selecao;
    selecao.competencia = referencia;
    selecao.empresas = TSelecaoCalculo::TodosSeVazio(EmpresasSelecionadas());
    // With no employee typed the member keeps its default, and the companies' employees are all
    // selected.
    if (edCODCOL->ValorInformado()) selecao.colaboradores = std::vector<int64_t>{edCODCOL->ValorInteger()};
    selecao.sindicatos = TSelecaoCalculo::TodosSeVazio(sindicatos);
    selecao.classes = TSelecaoCalculo::TodosSeVazio(classes);
    cursor_->Select_Calc(selecao, *tabelas_, par);
}

void TfrProcesso_Colaborador_Padrao_Folha::ChamaProcesso() {
    if (cursor_ == nullptr) return;
    if (FStatus != nullptr) FStatus->SetMaximo(0, cursor_->RecordCount());
    for (cursor_->First(); !cursor_->Eof(); cursor_->Next()) {
        // Cancelado is tested before an employee starts, so a cancelled run skips him.
        // fCancelaProcesso is asked after he is processed and counted, which lets a derived screen
        // end the run there by its own rule.
        if (Cancelado()) break;
        if (FStatus != nullptr) {
            FStatus->SetTexto(0, "Empresa " + std::to_string(GetCODEMP()) + ", colaborador " + std::to_string(GetCODCOL()));
            FStatus->Update();
        }
        Processo();
        if (FStatus != nullptr) FStatus->Incrementa(0);
        if (fCancelaProcesso()) break;
    }
}

// Asking for the employee before SelecionaColaboradores has run raises an error instead of
// dereferencing a null cursor.
const TRHCOLAB_CONTR& TfrProcesso_Colaborador_Padrao_Folha::ColaboradorAtual() const {
    if (cursor_ == nullptr) throw Error("o processo não selecionou colaboradores");
    return cursor_->GetContrato();
}

int TfrProcesso_Colaborador_Padrao_Folha::GetCODEMP() const { return ColaboradorAtual().GetCodEmp(); }

int TfrProcesso_Colaborador_Padrao_Folha::GetCODCOL() const { return ColaboradorAtual().GetCodCol(); }

}  // namespace pm
