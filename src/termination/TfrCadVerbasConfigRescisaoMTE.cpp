/*
 * Edits the pay items of one configuration key as an in-memory list and stores them together when
 * confirmed. SetListaObj takes the key from the first object it receives and loads lista_, the
 * data set shown in the grid; it has to run before FormShow, which aborts while lista_ is null.
 * Adding and deleting touch just that data set, while excluidas_ keeps the text of each removed
 * line. Processo turns both into an audit entry, hands them to GravaVerbas and raises gravou_,
 * which FimProcesso reads to close the screen.
 */
#include "termination/TfrCadVerbasConfigRescisaoMTE.h"

#include <optional>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/staff/managers/TVerbasConfigRescisaoMTEMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/vekcontrols/BotoesDialogo.h"
#include "platform/vekcontrols/TDataSetRef.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "termination/TGravaConfiguracaoRescisaoMTE.h"
#include "termination/TfrCadConfiguracaoRescisaoMTE.h"

namespace pm {

namespace {

constexpr const char* kSelecao = "TfrConsultaVerbasCheck";
constexpr const char* kTitulos = "Código da verba - Descrição da verba";

// Trimming comes before padding, so blanks stored around the code do not count towards the width
// of 15 and the descriptions line up.
std::string LinhaVerba(const std::string& codigo, const std::string& descricao) {
    return PadLeft(Trim(codigo), 15) + " - " + descricao;
}

// A null column gives empty text instead of reaching AsString.
std::string Texto(const DbValue& valor) { return valor.IsNull() ? std::string() : valor.AsString(); }

}  // namespace

TfrCadVerbasConfigRescisaoMTE::TfrCadVerbasConfigRescisaoMTE(TComponent* owner) : TfrProcesso_Padrao_ListView_VEK(owner) {
    SetCaption("Configuração de verbas para recibo de rescisão ^TRCT");
    SetPrivilegioForm(TfrCadConfiguracaoRescisaoMTE::kDireito);
    SetKeyPreview(true);
    spOK->SetCaption("OK");
    spOK->SetHint("Gravar a lista de verbas");
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetCaption("Seleção de verbas");
    spConsulta->SetHint("Seleção de verbas (F9)");
    spConsulta->OnClick = Method(this, &TfrCadVerbasConfigRescisaoMTE::spConsultaClick);
    spExcluir = Add<TSpeedButton>("spExcluir");
    spExcluir->SetCaption("Excluir");
    spExcluir->SetHint("Excluir registro (Ctrl+Delete)");
    spExcluir->SetEnabled(false);
    spExcluir->OnClick = Method(this, &TfrCadVerbasConfigRescisaoMTE::spExcluirClick);
    lvDados->OnSelectItem = [this](TObject*, TListItem*, bool) { AtualizaExcluir(); };
    FLogEvent->GravarLog(true);
}

void TfrCadVerbasConfigRescisaoMTE::SetListaObj(const TListaObj& lista) {
    TfrProcesso_Padrao_ListView_VEK::SetListaObj(lista);
    auto* edit = lista.As<TEdit_Codigo_Padrao>(0);
    // Leaving here keeps lista_ null, which is how FormShow knows that no key was given.
    if (edit == nullptr || !edit->ValorInformado()) return;
    edChave_ = TWeakRef<TEdit_Codigo_Padrao>(edit);
    // The number is copied now: what is typed later in the edit does not change the key that
    // Processo stores under.
    chave_ = edit->ValorInteger();
    lista_ = Possui(TVerbasConfigRescisaoMTEMGR::CreateMgr(Servico<DbContext>(), this, false));
    lista_->SelectConfigVerbas(chave_);
    SetDataSet(*lista_, {{TConfigVerbasMGR::kColunaCodigo, 100}, {TConfigVerbasMGR::kColunaDescricao, 495}});
}

void TfrCadVerbasConfigRescisaoMTE::FormShow() {
    // Tested before the inherited FormShow, so the list is not prepared without a data set; Abort
    // leaves by exception and the rest is skipped.
    if (lista_ == nullptr) {
        DlgInfOk(this, kSemChave);
        Abort();
    }
    TfrProcesso_Padrao_ListView_VEK::FormShow();
    if (lvDados->Count() > 0) lvDados->SetItemIndex(0);
    AtualizaExcluir();
}

void TfrCadVerbasConfigRescisaoMTE::AtualizaExcluir() { spExcluir->SetEnabled(lvDados->Selected() != nullptr); }

void TfrCadVerbasConfigRescisaoMTE::spConsultaClick(TObject*) {
    // Indexes start at 0, so the old count is the index of the first new row: with 5 rows before
    // and 7 after, index 5 is selected. If the count did not grow, the earlier selection is asked
    // for again.
    const int antes = lista_->RecordCount();
    const int selecionado = lvDados->ItemIndex();
    TListaObj selecao;
    selecao.Add(edChave_.Get());
    selecao.Add(this);
    selecao.Add(std::make_shared<TDataSetRef>(*lista_));
    TPackages_Padrao_VEK::CarregaFormModal(kSelecao, this, selecao);
    // The pay items chosen come at the end: the first of them is selected.
    AtualizaLista(lista_->RecordCount() > antes ? antes : selecionado);
}

void TfrCadVerbasConfigRescisaoMTE::spExcluirClick(TObject*) {
    const int item = lvDados->ItemIndex();
    if (item < 0) return;
    if (DlgConfSimNao(this, "Deseja realmente excluir esse registro?") != mrYes) return;
    // The data set has its own current record, so it is moved to the selected row first; otherwise
    // another pay item could be logged and deleted.
    PosicionaDataSet(item);
    // The text is taken before Delete, while the record can still be read.
    excluidas_.push_back(LinhaVerba(Texto(lista_->FN(TConfigVerbasMGR::kColunaCodigo).Value()),
                                    Texto(lista_->FN(TConfigVerbasMGR::kColunaDescricao).Value())));
    lista_->Delete(false);
    // The same index is asked for again, where the following row has moved up: after deleting
    // index 2, the former index 3 is there.
    AtualizaLista(item);
}

void TfrCadVerbasConfigRescisaoMTE::Processo() {
    TfrProcesso_Padrao_ListView_VEK::Processo();
    const std::string chave = "Chave de configuração - " + std::to_string(chave_);
    std::vector<std::string> linhas;
    if (!excluidas_.empty()) {
        linhas = {"Lista de verbas excluídas", chave, kTitulos};
        linhas.insert(linhas.end(), excluidas_.begin(), excluidas_.end());
    }
    // This block names every pay item now in the list, not just those added on this screen. One
    // removed and two remaining give 3 + 1 + 3 + 2 = 9 lines.
    if (!lista_->IsEmpty())
        for (const char* linha : {"Lista de verbas incluídas", chave.c_str(), kTitulos}) linhas.emplace_back(linha);
    for (lista_->First(); !lista_->Eof(); lista_->Next())
        linhas.push_back(LinhaVerba(Texto(lista_->FN(TConfigVerbasMGR::kColunaCodigo).Value()),
                                    Texto(lista_->FN(TConfigVerbasMGR::kColunaDescricao).Value())));
    std::optional<SqlCommand> auditoria;
    // With nothing removed and an empty list there is no audit entry, yet GravaVerbas still runs,
    // with a null command.
    if (!linhas.empty()) {
        TLogEvent log(this, lista_->TableName(), taAlteracao);
        log.SetDadosPrincipais(lista_->ColunaChave(), chave_);
        log.AddAcao(linhas);
        // The entry is obtained as a command and not run here, so that GravaVerbas can execute it
        // along with the pay items.
        auditoria = log.ComandoLogger();
    }
    // The group's pay items are replaced whole, with their audit entry, or not at all.
    TGravaConfiguracaoRescisaoMTE::GravaVerbas(Servico<DbContext>(), *lista_, chave_, auditoria ? &*auditoria : nullptr);
    // Reached only when GravaVerbas did not throw, so a failed store leaves the flag false and the
    // screen open.
    gravou_ = true;
}

void TfrCadVerbasConfigRescisaoMTE::FimProcesso() {
    // The flag is copied and cleared before the inherited call, so a later run cannot close the
    // screen on an old success.
    const bool gravou = gravou_;
    gravou_ = false;
    TfrProcesso_Padrao_ListView_VEK::FimProcesso();
    if (gravou) Conclui(*this, mrOk);
}

bool TfrCadVerbasConfigRescisaoMTE::ExecutaAlgumProcesso() {
    const bool executou = TfrProcesso_Padrao_ListView_VEK::ExecutaAlgumProcesso();
    // Processo walks the data set to its end, so the grid is refreshed and put back on the first
    // row, or on none (-1) when empty.
    if (lista_ != nullptr) AtualizaLista(lvDados->Count() > 0 ? 0 : -1);
    return executou;
}

void TfrCadVerbasConfigRescisaoMTE::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrProcesso_Padrao_ListView_VEK::FormKeyDown(key, shift);
    AtualizaExcluir();
    const bool naLista = FocusedControl() == lvDados;
    TSpeedButton* botao = nullptr;
    if (key == VK_F9 && shift.Empty() && naLista) botao = spConsulta;
    // Plain Delete counts just in the list, so it still erases text in other controls; Ctrl+Delete
    // works wherever the focus is.
    if (key == VK_DELETE && ((shift.Empty() && naLista) || shift == ssCtrl)) botao = spExcluir;
    if (botao == nullptr || !botao->Enabled()) return;
    // Cleared before the click so that the key is not handled a second time.
    key = 0;
    botao->Click();
    AtualizaExcluir();
}

}  // namespace pm
