/*
 * Runs the dialogs that copy pay items from one entity to another, all with one class driven by a
 * table row. The constructor builds an origin and a destination edit for each key of the member's
 * descriptor, and SetListaObj fills the origin from the opener and disables the opener until
 * FormClose. spOKClick runs the checks of ExecutarProcesso and, if they pass, the copy of
 * ProcessoConfirma. edOrigem and edDestino run in parallel: the same index is the same key on both
 * sides.
 */
#include "frame/verbas/TfrCopiaVerbasSim.h"

#include "frame/verbas/TVerbasEntidadeMGR.h"
#include "platform/core/EConvertError.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {

// "edCodSinTrab" of the origin is "edCODSINTRABPARA" of the destination.
std::string NomeDestino(const std::string& origem) { return "ed" + ToUpper(origem.substr(2)) + "PARA"; }

}  // namespace

// Each row needs one label per key of its member and two messages per key, origin first. Employees
// have two keys, hence two labels and four messages; companies have one key, one label and two
// messages. The lists are read with at(), so a row that is too short throws. The constructor keeps
// a pointer to its row, which the static vector keeps valid.
const std::vector<TDescritorCopiaVerbas>& TfrCopiaVerbasSim::Copias() {
    static const std::vector<TDescritorCopiaVerbas> copias{
        {"TfrCopiaVerbasSimCol",
         "Cópia de verbas sim entre colaboradores",
         "Copia verbas ^Sim dos colaboradores",
         "TfrLancaVerbasSimCol",
         {"Empresa:", "Colaborador:"},
         {"O código da empresa de origem deve ser informado", "O código da empresa destino deve ser informado",
          "O código do colaborador de origem deve ser informado", "O código do colaborador destino deve ser informado"},
         "O código do colaborador de origem deve ser diferente do colaborador destino"},
        {"TfrCopiaVerbasSimCusto",
         "Cópia de verbas sim entre centros de custos",
         "Copia verbas ^Sim dos centros de custos",
         "TfrLancaVerbasSimCusto",
         {"Plano:", "Centro de custo:"},
         {"O código do plano de centros de custos de origem deve ser informado",
          "O código do plano de centros de custos destino deve ser informado",
          "O código do centro de custo de origem deve ser informado",
          "O código do centro de custo destino deve ser informado"},
         "O código do centro de custo de origem deve ser diferente do centro de custo destino"},
        {"TfrCopiaVerbasSimEmp",
         "Cópia de verbas sim entre empresas",
         "Copia verbas ^Sim das empresas",
         "TfrLancaVerbasSimEmp",
         {"Empresa:"},
         {"O código da empresa de origem deve ser informado", "O código da empresa destino deve ser informado"},
         "O código da empresa destino deve ser diferente do código da empresa de origem"},
        {"TfrCopiaVerbasSimFuc",
         "Cópia de verbas sim entre funções",
         "Copia verbas ^Sim das funções",
         "TfrLancaVerbasSimFuc",
         {"Plano de funções:", "Função:"},
         {"O código do plano de função de origem deve ser informado",
          "O código do plano de função destino deve ser informado", "O código da função de origem deve ser informado",
          "O código da função destino deve ser informado"},
         "O código da função de origem deve ser diferente da função destino"},
        {"TfrCopiaVerbasSimPRes",
         "Cópia de verbas sim entre preparações de rescisão",
         "Copia verbas ^Sim dos motivos de rescisão",
         "TfrLancaVerbasSimPRes",
         {"Código prep. rescisão:"},
         {"O código do motivo de rescisão de origem deve ser informado",
          "O código do motivo de rescisão destino deve ser informado"},
         "O código do motivo de rescisão destino deve ser diferente do código do motivo de rescisão de origem"},
        {"TfrCopiaVerbasSimSind",
         "Cópia de verbas sim entre sindicatos",
         "Copia verbas ^Sim dos sindicatos",
         "TfrLancaVerbasSimSind",
         {"Sindicato:"},
         {"O código do sindicato de origem deve ser informado", "O código do sindicato destino deve ser informado"},
         "O código do sindicato destino deve ser diferente do código do sindicato de origem"},
    };
    return copias;
}

TfrCopiaVerbasSim::TfrCopiaVerbasSim(TComponent* owner, const TDescritorCopiaVerbas& copia)
    : TfrSimples_VEK(owner), copia_(&copia), membro_(&DescritorVerbas(copia.membro)) {
    SetCaption(copia.caption);
    gbDe = Add<TGroupBox>("gbDe");
    gbDe->SetCaption("Origem");
    gbPara = Add<TGroupBox>("gbPara");
    gbPara->SetCaption("Destino");
    // Both sides of a key are made in the same pass, which keeps the two lists aligned.
    for (size_t i = 0; i < membro_->chaves.size(); ++i) {
        const TChaveEntidade& c = membro_->chaves[i];
        for (bool destino : {false, true}) {
            TGroupBox* grupo = destino ? gbPara : gbDe;
            const std::string nome = destino ? NomeDestino(c.edit) : c.edit;
            // The label takes the edit's name with "lb" in place of "ed": "edCODSINTRABPARA" gets
            // "lbCODSINTRABPARA".
            auto* label = Add<TLabel>("lb" + nome.substr(2), grupo);
            label->SetCaption(copia.legendas.at(i));
            auto* edit = Add<TEdit_Codigo_Search_VEK>(nome, grupo);
            edit->SetPesquisa(c.tabela, c.coluna, c.descricao);
            edit->SetMaxLength(c.digitos);
            edit->SetAceitaZero(c.aceitaZero);
            std::vector<TEdit_Codigo_Search_VEK*>& lista = destino ? edDestino : edOrigem;
            // The master is the previous key of the same side, so the destination's employee is
            // searched under the destination's company and not under the origin's. The edit must
            // be pushed only after this, or it would become its own master.
            if (!lista.empty()) edit->SetMasterEdit(lista.back());
            if (c.coluna == "BDCODSINTRAB")
                edit->SetHint(
                    "F10 - Seleciona sindicatos|F11 - Selecionar, Ctrl + F11 - Tira seleção F11 - Selecionar, "
                    "Ctrl + F11 - Tira seleção");
            lista.push_back(edit);
        }
    }
    spOK = Add<TSpeedButton>("spOK");
    spOK->SetHint("Copiar as verbas (Ctrl+S)");
    spOK->OnClick = Method(this, &TfrCopiaVerbasSim::spOKClick);
}

// All the dialogs share this C++ class, so the name has to come from the row.
std::string TfrCopiaVerbasSim::ClassName() const { return copia_->classe; }

void TfrCopiaVerbasSim::SetListaObj(const TListaObj& lista) {
    TfrSimples_VEK::SetListaObj(lista);
    // A list of another length belongs to other keys and fills nothing; the origin is then left to
    // be typed.
    if (lista.Count() == static_cast<int>(edOrigem.size())) {
        for (size_t i = 0; i < edOrigem.size(); ++i) {
            const auto* origem = lista.As<TEdit_Codigo_Padrao>(static_cast<int>(i));
            // An item that is no code edit, or that holds no code, leaves its origin edit as it
            // is.
            if (origem == nullptr || !origem->ValorInformado()) continue;
            edOrigem[i]->SetText(origem->Valor());
            edOrigem[i]->AtualizaDescricao();
        }
    }
    for (TEdit_Codigo_Search_VEK* destino : edDestino) destino->Clear();
    // The opener waits for the copy: its verbas would change under it.
    if (auto* form = dynamic_cast<TForm*>(Owner()); form != nullptr && form->Enabled()) {
        // Remembered only if it was enabled here, so that closing does not enable a form that
        // something else had disabled. The reference is weak because the opener may be gone by
        // then.
        dono_ = TWeakRef<TForm>(form);
        form->SetEnabled(false);
    }
}

void TfrCopiaVerbasSim::FormShow() {
    TfrSimples_VEK::FormShow();
    // The origin is given: the person types where the verbas go.
    TEdit_Codigo_Search_VEK* primeiro = edOrigem.front()->ValorInformado() ? edDestino.front() : edOrigem.front();
    // Focus goes to the first destination edit when the first origin code is filled, otherwise to
    // the first origin edit.
    if (primeiro->CanFocus()) primeiro->SetFocus();
}

void TfrCopiaVerbasSim::FormCloseQuery(bool& canClose) {
    TfrSimples_VEK::FormCloseQuery(canClose);
    // Esc walks back to the first origin field before it closes.
    TWinControl* foco = FocusedControl();
    // Closing goes on only from the first origin edit or with no focus at all.
    if (foco == nullptr || foco == edOrigem.front()) return;
    canClose = false;
    TEdit_Codigo_Search_VEK* volta = edOrigem.front();
    // With two keys, a close asked from the destination moves to the second origin edit, the next
    // one to the first, and the third closes. With one key the first step is left out.
    if (edOrigem.size() > 1 && foco != edOrigem[1] && edOrigem[1]->CanFocus()) volta = edOrigem[1];
    volta->SetFocus();
}

void TfrCopiaVerbasSim::FormClose(TCloseAction& action) {
    TfrSimples_VEK::FormClose(action);
    // Get gives nullptr if the opener was never disabled here or no longer exists.
    if (TForm* dono = dono_.Get()) dono->SetEnabled(true);
}

bool TfrCopiaVerbasSim::ExecutarProcesso() {
    // Gives false itself, so that each check can tell, focus and leave in one return.
    auto recusa = [this](const std::string& mensagem, TEdit_Codigo_Search_VEK* campo) {
        DlgInfOk(this, mensagem);
        if (campo->CanFocus()) campo->SetFocus();
        return false;
    };
    for (size_t i = 0; i < edOrigem.size(); ++i) {
        // The messages lie in pairs: key 0 uses 0 and 1, key 1 uses 2 and 3.
        if (!edOrigem[i]->ValorInformado()) return recusa(copia_->obrigatorios.at(2 * i), edOrigem[i]);
        if (!edDestino[i]->ValorInformado()) return recusa(copia_->obrigatorios.at(2 * i + 1), edDestino[i]);
    }
    // The last level decides, once the levels above it are the same: the same employee code in
    // two companies is two employees.
    for (size_t i = 0; i < edOrigem.size(); ++i) {
        // One differing key is enough. Origin 1/10 and destination 2/10 differ at the company and
        // pass; 1/10 and 1/10 run through the loop and reach the refusal below.
        if (edOrigem[i]->ValorInteger() != edDestino[i]->ValorInteger()) return true;
    }
    return recusa(copia_->igual, edDestino.back());
}

// Expects ExecutarProcesso to have passed, since it reads the codes without checking them again.
// Both vectors are in key order, as the member's descriptor lists its keys.
void TfrCopiaVerbasSim::ProcessoConfirma() {
    std::vector<int64_t> origem, destino;
    for (size_t i = 0; i < edOrigem.size(); ++i) {
        origem.push_back(edOrigem[i]->ValorInteger());
        destino.push_back(edDestino[i]->ValorInteger());
    }
    // A manager for the copy alone, gone also when the copy fails.
    auto dao = TVerbasEntidadeMGR::CreateMgr(Servico<DbContext>(), this, false, *membro_);
    // A count of 0 means that the origin had nothing to copy; it is told as information and the
    // dialog stays open.
    if (dao->CopiaVerbas(origem, destino) == 0) {
        DlgInfOk(this, "A origem não tem verbas sim para copiar!");
        return;
    }
    DlgInfOk(this, "Processo executado com sucesso!");
}

void TfrCopiaVerbasSim::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrSimples_VEK::FormKeyDown(key, shift);
    // The shift state must be Ctrl alone, so Ctrl+Shift+S does not copy. The key is zeroed to mark
    // it as handled before the click starts the copy.
    if (key == 'S' && shift == TShiftState(ssCtrl)) {
        key = 0;
        spOK->Click();
    }
}

void TfrCopiaVerbasSim::spOKClick(TObject*) {
    if (ExecutarProcesso()) ProcessoConfirma();
}

}  // namespace pm
