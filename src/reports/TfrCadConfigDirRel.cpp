/*
 * Edits the single stored folder where the payroll mirror's PDFs per employee are written. Showing
 * the form loads the record into the edit box; the first change puts the dataset into insert or
 * edit state and enables OK. OK then checks the folder and the user's rights before it posts and
 * commits. The dataset state set by the change handler decides both which right is required and
 * whether the key is written.
 */
#include "reports/TfrCadConfigDirRel.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/tables/TKPXF_BASE_DIR_RELMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TControleUsuario.h"

namespace pm {
namespace {

constexpr const char* kSemInclusao = "Usuário sem permissão para incluir registros nesta tela!";
constexpr const char* kSemAlteracao = "Usuário sem permissão para alterar registros nesta tela!";

}  // namespace

TfrCadConfigDirRel::TfrCadConfigDirRel(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Configuração do diretório para geração por colaborador");
    SetWidth(534);
    lbDiretorio = Add<TLabel>("lbDiretorio");
    lbDiretorio->SetCaption("Diretório:");
    edDiretorio = Add<TEdit_Diretorio_Padrao_VEK>("edDiretorio");
    edDiretorio->SetMaxLength(1000);
    edDiretorio->SetHint("Pasta onde são gravados os PDFs por colaborador do espelho da folha (F4 ou duplo clique: escolher a pasta)");
    edDiretorio->OnChange = Method(this, &TfrCadConfigDirRel::edDiretorioChange);
    // One row for the installation: nothing to navigate, consult, number, clear or delete.
    for (TSpeedButton* b : {spPrimeiro, spAnterior, spProximo, spUltimo, spConsulta, spNovo, spCancelar, spExcluir})
        b->SetVisible(false);
    spExcluir->SetEnabled(false);
    spOK->OnClick = Method(this, &TfrCadConfigDirRel::spOKClick);
}

TfrCadConfigDirRel::~TfrCadConfigDirRel() = default;

void TfrCadConfigDirRel::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    FDaoDirRel = TKPXF_BASE_DIR_RELMGR::CreateMgr(Servico<DbContext>(), this, true);
}

// The flag keeps the change handler quiet while the stored folder is put in the box; otherwise
// loading could open an edit and enable OK with nothing changed.
void TfrCadConfigDirRel::FormShow() {
    TfrCadastro_Padrao_VEK::FormShow();
    FDaoDirRel->pSelectDiretorioEspelhoResumo();
    carregando_ = true;
    edDiretorio->SetText(FDaoDirRel->GetDIRETORIO());
    carregando_ = false;
    spOK->SetEnabled(false);
    if (edDiretorio->CanFocus()) edDiretorio->SetFocus();
}

void TfrCadConfigDirRel::FormDestroy() {
    TfrCadastro_Padrao_VEK::FormDestroy();
    FDaoDirRel.reset();
}

// The dataset enters insert when no record exists yet and edit otherwise. Further keystrokes find
// it already in that state and only keep OK enabled.
void TfrCadConfigDirRel::edDiretorioChange(TObject*) {
    if (carregando_ || FDaoDirRel == nullptr) return;
    if (FDaoDirRel->State() == TDataSetState::dsBrowse || !FDaoDirRel->Active()) {
        if (FDaoDirRel->IsEmpty())
            FDaoDirRel->Append();
        else
            FDaoDirRel->Edit();
    }
    spOK->SetEnabled(true);
}

void TfrCadConfigDirRel::spOKClick(TObject*) {
    if (FDaoDirRel == nullptr || !spOK->Enabled()) return;
    const std::string digitado = edDiretorio->Text();
    std::error_code erro;
    // The error_code overload makes an unreadable or malformed location count as not a directory
    // instead of throwing.
    if (Trim(digitado).empty() || !std::filesystem::is_directory(std::filesystem::path(digitado), erro)) {
        DlgInfOk(this, kDiretorioInvalido);
        if (edDiretorio->CanFocus()) edDiretorio->SetFocus();
        return;
    }
    // The folder serves every company of the installation: only who may change this record does.
    const bool novo = FDaoDirRel->State() == TDataSetState::dsInsert;
    const TPermissoes direitos = TControleUsuario::getPermissoes(*this, ClassName());
    // A first save needs the right to include, a later one the right to alter. A refusal leaves
    // the typed text in place and writes nothing.
    if (!(novo ? direitos.Inclui() : direitos.Altera())) {
        DlgWarOk(this, novo ? kSemInclusao : kSemAlteracao);
        return;
    }
    // The key is fixed, which keeps the table to one record; an edit leaves it as it is.
    if (novo) FDaoDirRel->FN("BDCODIGO").SetAsInteger(TKPXF_BASE_DIR_RELMGR::kCodigo);
    FDaoDirRel->FN("BDDIRETORIO").SetAsString(Trim(digitado));
    try {
        FDaoDirRel->Post();
        FDaoDirRel->CommitRetanning();
    } catch (...) {
        // On failure the transaction is undone and the stored record selected again before the
        // error goes on to the caller. OK is not disabled on this path.
        FDaoDirRel->RollBack();
        FDaoDirRel->pSelectDiretorioEspelhoResumo();
        throw;
    }
    // Stays disabled until the next change in the box.
    spOK->SetEnabled(false);
}

}  // namespace pm
