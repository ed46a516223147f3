#include "frame/verbas/esocial/TfrListaVerbasESocial.h"

#include <algorithm>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/vekcontrols/BotoesDialogo.h"
#include "platform/vekcontrols/TDataSetRef.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {

constexpr const char* kSelecao = "TfrConsultaVerbasCheck";
constexpr const char* kTitulos = "Código da verba - Descrição da verba";

// An audit line of a pay item of the list.
std::string LinhaVerba(const TVerbaConfig& v) { return PadLeft(std::to_string(v.codigo), 15) + " - " + v.descricao; }

bool Contem(const std::vector<TVerbaConfig>& verbas, int codigo) {
    return std::any_of(verbas.begin(), verbas.end(), [codigo](const TVerbaConfig& v) { return v.codigo == codigo; });
}

}  // namespace

TfrListaVerbasESocial::TfrListaVerbasESocial(TComponent* owner, std::string caption) : TfrProcesso_Padrao_ListView_VEK(owner) {
    SetCaption(std::move(caption));
    SetKeyPreview(true);
    spOK->SetCaption("OK");
    spOK->SetHint("Gravar a lista de verbas");
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetCaption("Seleção de verbas");
    spConsulta->SetHint("Seleção de verbas (F9)");
    spConsulta->OnClick = Method(this, &TfrListaVerbasESocial::spConsultaClick);
    spExcluir = Add<TSpeedButton>("spExcluir");
    spExcluir->SetCaption("Excluir");
    spExcluir->SetHint("Excluir registro (Ctrl+Delete)");
    spExcluir->SetEnabled(false);
    spExcluir->OnClick = Method(this, &TfrListaVerbasESocial::spExcluirClick);
    lvDados->OnSelectItem = [this](TObject*, TListItem*, bool) { SelecionouItem(); };
    FLogEvent->GravarLog(true);
}

void TfrListaVerbasESocial::SetListaObj(const TListaObj& lista) {
    TfrProcesso_Padrao_ListView_VEK::SetListaObj(lista);
    auto* edit = lista.As<TEdit_Codigo_Padrao>(0);
    if (edit == nullptr || !edit->ValorInformado()) return;
    edChave_ = TWeakRef<TEdit_Codigo_Padrao>(edit);
    chave_ = std::stoll(edit->Valor());
    lista_ = CriaLista();
    lista_->SelectConfigVerbas(chave_);
    SetDataSet(*lista_, ColunasLista());
}

void TfrListaVerbasESocial::FormShow() {
    if (lista_ == nullptr) {
        DlgInfOk(this, kSemCodigo);
        Abort();
    }
    TfrProcesso_Padrao_ListView_VEK::FormShow();
}

std::vector<TListColumn> TfrListaVerbasESocial::ColunasLista() const {
    return {{TConfigVerbasMGR::kColunaCodigo, 100}, {TConfigVerbasMGR::kColunaDescricao, 495}};
}

void TfrListaVerbasESocial::SelecionouItem() { spExcluir->SetEnabled(lvDados->Selected() != nullptr); }

TListaObj TfrListaVerbasESocial::ListaSelecao() {
    TListaObj lista;
    lista.Add(edChave_.Get());
    lista.Add(this);
    lista.Add(std::make_shared<TDataSetRef>(*lista_));
    return lista;
}

void TfrListaVerbasESocial::spConsultaClick(TObject*) {
    const int antes = lista_->RecordCount();
    const int selecionado = lvDados->ItemIndex();
    TPackages_Padrao_VEK::CarregaFormModal(kSelecao, this, ListaSelecao());
    // The pay items chosen come at the end: the first of them is selected.
    AtualizaLista(lista_->RecordCount() > antes ? antes : selecionado);
}

void TfrListaVerbasESocial::spExcluirClick(TObject*) {
    const int item = lvDados->ItemIndex();
    if (item < 0) return;
    if (DlgConfSimNao(this, "Deseja realmente excluir esse registro?") != mrYes) return;
    PosicionaDataSet(item);
    lista_->Delete(false);
    AtualizaLista(item);
}

std::vector<TVerbaConfig> TfrListaVerbasESocial::VerbasDaLista() const {
    std::vector<TVerbaConfig> verbas;
    for (lista_->First(); !lista_->Eof(); lista_->Next()) {
        const DbValue& descricao = lista_->FN(TConfigVerbasMGR::kColunaDescricao).Value();
        verbas.push_back({lista_->FN(TConfigVerbasMGR::kColunaCodigo).AsInteger(),
                          descricao.IsNull() ? std::string() : descricao.AsString()});
    }
    return verbas;
}

void TfrListaVerbasESocial::Processo() {
    TfrProcesso_Padrao_ListView_VEK::Processo();
    const std::vector<TVerbaConfig> lista = VerbasDaLista();
    DbContext& db = Servico<DbContext>();
    Transaction t(db.Connection(), db.WriteOptions());
    const std::vector<TVerbaConfig> gravadas = lista_->VerbasGravadas(t, chave_);
    std::vector<int> alterados;
    std::vector<std::string> excluidas;
    for (const TVerbaConfig& v : gravadas) {
        if (Contem(lista, v.codigo)) continue;
        alterados.push_back(v.codigo);
        excluidas.push_back(LinhaVerba(v));
    }
    for (const TVerbaConfig& v : lista)
        if (!Contem(gravadas, v.codigo)) alterados.push_back(v.codigo);
    if (alterados.empty()) {
        gravou_ = true;
        return;
    }

    const std::string chave = "Chave de configuração - " + std::to_string(chave_);
    std::vector<std::string> linhas;
    if (!excluidas.empty()) {
        linhas = {"Lista de verbas excluídas", chave, kTitulos};
        linhas.insert(linhas.end(), excluidas.begin(), excluidas.end());
    }
    if (!lista.empty()) {
        for (const char* linha : {"Lista de verbas incluídas", chave.c_str(), kTitulos}) linhas.emplace_back(linha);
    }
    lista_->DeleteConfigVerbas(t, chave_);
    for (const TVerbaConfig& v : lista) {
        lista_->InsertConfigVerbas(t, chave_, v.codigo);
        linhas.push_back(LinhaVerba(v));
    }
    GravaJunto(t, alterados);
    TLogEvent log(this, lista_->TableName(), taAlteracao);
    log.SetDadosPrincipais(lista_->ColunaChave(), chave_);
    log.AddAcao(linhas);
    const SqlCommand auditoria = log.ComandoLogger();
    t.Execute(auditoria.sql, auditoria.params);
    t.Commit();
    gravou_ = true;
}

void TfrListaVerbasESocial::FimProcesso() {
    const bool gravou = gravou_;
    gravou_ = false;
    TfrProcesso_Padrao_ListView_VEK::FimProcesso();
    if (gravou) Conclui(*this, mrOk);
}

bool TfrListaVerbasESocial::ExecutaAlgumProcesso() {
    const bool executou = TfrProcesso_Padrao_ListView_VEK::ExecutaAlgumProcesso();
    lista_->SelectConfigVerbas(chave_);
    AtualizaLista(0);
    return executou;
}

void TfrListaVerbasESocial::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrProcesso_Padrao_ListView_VEK::FormKeyDown(key, shift);
    const bool naLista = FocusedControl() == lvDados;
    TSpeedButton* botao = nullptr;
    if (key == VK_F9 && shift.Empty() && naLista) botao = spConsulta;
    if (key == VK_DELETE && ((shift.Empty() && naLista) || shift == ssCtrl)) botao = spExcluir;
    if (botao == nullptr || !botao->Enabled()) return;
    key = 0;
    botao->Click();
}

}  // namespace pm
