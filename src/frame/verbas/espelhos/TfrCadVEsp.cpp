#include "frame/verbas/espelhos/TfrCadVEsp.h"

#include <vector>

#include "frame/verbas/TDescritorVerbas.h"
#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TTreeView.h"
#include "platform/screens/staff/TListVEsp.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {

constexpr const char* kNenhumSelecionado = "Nenhum espelho selecionado !";

}  // namespace

TfrCadVEsp::TfrCadVEsp(TComponent* owner, const TMembroVEsp& membro, int64_t plano, int64_t codigo, std::string nome,
                       int verba, int dia, int mes, int ano)
    : TfrDigitacao_Padrao_VEK(owner),
      membro_(&membro),
      plano_(plano),
      codigo_(codigo),
      nome_(std::move(nome)),
      verba_(verba),
      dia_(dia),
      mes_(mes),
      ano_(ano) {
    // The name with a caret after each blank, as CaptionPart writes it after its " - ^".
    const std::string nomeNoTitulo = CaptionPart("", nome_).substr(std::string_view(" - ^").size());
    SetCaption("Espelhos da Verba: " + std::to_string(verba) + membro.textoTitulo + std::to_string(codigo) +
               membro.antesDoNome + nomeNoTitulo);
    SetKeyPreview(true);
    for (TSpeedButton* oculto : {spNovo, spCancelar, spPrimeiro, spAnterior, spProximo, spUltimo, spConsulta})
        oculto->SetVisible(false);
    spOK->OnClick = Method(this, &TfrCadVEsp::spOKClick);
    spExcluir->OnClick = Method(this, &TfrCadVEsp::spExcluirClick);

    lbCODCTP = Add<TLabel>("lbCODCTP");
    lbCODCTP->SetCaption("Tipo cálculo:");
    edCODCTP = Add<TEdit_Codigo_Search_VEK>("edCODCTP");
    edCODCTP->SetPesquisa("KPX_BASE_TCALCTIPO", "BDCODCTP", "BDDESCTP");
    edCODCTP->SetMaxLength(4);
    lbEsp = Add<TLabel>("lbEsp");
    lbEsp->SetCaption("Espelhos:");
    tvEsp = Add<TTreeView>("tvEsp");
    tvEsp->SetAlign(TAlign::alClient);
    tvEsp->OnEnter = Method(this, &TfrCadVEsp::tvEspEnter);
    tvEsp->OnExit = Method(this, &TfrCadVEsp::tvEspExit);
    tvEsp->OnKeyDown = Method(this, &TfrCadVEsp::tvEspKeyDown);
    ppEsp = Add<TPopupMenu>("ppEsp");
    miInsere = Add<TMenuItem>("miInsere");
    miInsere->SetCaption("Insere");
    miInsere->OnClick = [this](TObject*) { InsereEsp(); };
    miExclui = Add<TMenuItem>("miExclui");
    miExclui->SetCaption("Exclui");
    miExclui->OnClick = [this](TObject*) { ExcluiEsp(); };
    ppEsp->Items()->Add(miInsere);
    ppEsp->Items()->Add(miExclui);
    tvEsp->SetPopupMenu(ppEsp);
    itens_ = std::make_unique<TListVEsp>();
}

// The tree's nodes share the item records: they go first.
TfrCadVEsp::~TfrCadVEsp() { DestroyComponents(); }

void TfrCadVEsp::PreencheDados(TDadosVerbasEspelho& dados) const {
    const std::string sufixo = membro_->sufixo;
    dados.Tabela = membro_->tabela;
    dados.CampoPlano = membro_->campoPlano;
    dados.CodigoPlano = membro_->TemPlano() ? plano_ : 0;
    dados.CampoChave = membro_->campoChave;
    dados.CodigoChave = codigo_;
    dados.CampoVerbaAss = "BDCODVER";
    dados.CodigoVerbaAss = verba_;
    dados.CampoDiaIni = "BDDIAINIVS" + sufixo;
    dados.CodigoDiaIni = dia_;
    dados.CampoMesIni = "BDMESINIVS" + sufixo;
    dados.CodigoMesIni = mes_;
    dados.CampoAnoIni = "BDANOINIVS" + sufixo;
    dados.CodigoAnoIni = ano_;
}

void TfrCadVEsp::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    dao_ = GetObjetoDAO();
    dados_ = std::make_unique<TDadosVerbasEspelho>();
    SetDadosTabelas(*dados_);
}

void TfrCadVEsp::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    // A key (or plan) of 0 would reach every entity's mirrors of the verba.
    if (dados_->CodigoChave == 0 || (!dados_->CampoPlano.empty() && dados_->CodigoPlano == 0)) {
        DlgInfOk(this, kSemEntidade);
        Abort();
    }
    CODCTPSetFocus();
}

std::string TfrCadVEsp::PrivilegioVerbasSim() const {
    for (const TDescritorVerbas& d : DescritoresVerbas())
        if (d.Sim() && d.tabela == membro_->tabelaVerbasSim) return d.tela;
    return ClassName();
}

bool TfrCadVEsp::Permitido(bool permitido, const char* texto) const {
    if (!permitido) DlgWarOk(this, texto);
    return permitido;
}

void TfrCadVEsp::CondicoesEntidade(std::string& sql, DbParams& params, const std::string& alias) const {
    const TDadosVerbasEspelho& d = *dados_;
    sql += " and " + alias + d.CampoChave + " = ?";
    params.emplace_back(d.CodigoChave);
    if (!d.CampoPlano.empty()) {
        sql += " and " + alias + d.CampoPlano + " = ?";
        params.emplace_back(d.CodigoPlano);
    }
}

int TfrCadVEsp::TipoDigitado() const { return edCODCTP->ValorInformado() ? edCODCTP->ValorInteger() : 0; }

void TfrCadVEsp::tvEspEnter(TObject*) {
    spOK->SetEnabled(true);
    spExcluir->SetEnabled(true);
    MontaArvore();
}

void TfrCadVEsp::MontaArvore() {
    tvEsp->Items().Clear();
    itens_->Clear();
    const TDadosVerbasEspelho& d = *dados_;
    std::string sql =
        "select tp.BDCODCTP, tp.BDDESCTP, ti.BDCODCIT, ti.BDCLASSCIT, ti.BDDESCCIT, vesp." + d.CampoVerbaAss +
        ", vesp.BDCODVERESP, coalesce(ver.BDDESCREDVER, ver.BDDESCVER) BDDESCREDVER from KPX_BASE_TCALCTIPO tp left "
        "outer join KPX_BASE_TCALCITENS ti on (ti.BDCODCTP = tp.BDCODCTP) left outer join " + d.Tabela +
        " vesp on (vesp." + d.CampoVerbaAss + " = ? and ti.BDCODCTP = vesp.BDCODCTP and ti.BDCODCIT = vesp.BDCODCIT and "
        "vesp." + d.CampoDiaIni + " = ? and vesp." + d.CampoMesIni + " = ? and vesp." + d.CampoAnoIni + " = ?";
    DbParams params{d.CodigoVerbaAss, d.CodigoDiaIni, d.CodigoMesIni, d.CodigoAnoIni};
    CondicoesEntidade(sql, params, "vesp.");
    sql += ") left outer join KPX_BASE_TVERBAS ver on (ver.BDCODVER = vesp.BDCODVERESP)";
    if (const int tipo = TipoDigitado(); tipo != 0) {
        sql += " where tp.BDCODCTP = ?";
        params.emplace_back(tipo);
    }
    sql += " order by tp.BDCODCTP, ti.BDCODCIT, vesp.BDCODVERESP, vesp." + d.CampoVerbaAss;
    dao_->CommandText(sql, CommandMode::Open, params);

    TTreeNode* noTipo = nullptr;
    TTreeNode* noItem = nullptr;
    const TItemEsp* doItem = nullptr;
    int tipoAtual = -1;
    for (dao_->First(); !dao_->Eof(); dao_->Next()) {
        const int tipo = dao_->FN("BDCODCTP").AsInteger();
        if (tipo != tipoAtual) {
            noTipo = tvEsp->Items().AddObject(nullptr, dao_->FN("BDDESCTP").AsString(),
                                              itens_->Add(tipo, 0, std::string(), 0));
            noTipo->SetImageIndex(kImagemTipo);
            noTipo->SetSelectedIndex(kImagemTipo);
            tipoAtual = tipo;
            noItem = nullptr;
        }
        // A type without items shows alone.
        if (dao_->FN("BDCODCIT").IsNull()) continue;
        const int item = dao_->FN("BDCODCIT").AsInteger();
        const DbValue& espelho = dao_->FN("BDCODVERESP").Value();
        std::shared_ptr<TItemEsp> registro =
            itens_->Add(tipo, item, dao_->FN("BDCLASSCIT").AsString(), espelho.IsNull() ? 0 : espelho.AsInt32());
        // An item is told by its type and code: two types may name items alike.
        if (noItem == nullptr || doItem->FCodCtp != tipo || doItem->FCodCit != item) {
            noItem = tvEsp->Items().AddChildObject(noTipo, dao_->FN("BDDESCCIT").AsString(), registro);
            noItem->SetImageIndex(kImagemItemComEspelho);
            noItem->SetSelectedIndex(kImagemItemComEspelho);
            doItem = registro.get();
        }
        registro->FNodoPai = noItem;
        if (!dao_->FN(d.CampoVerbaAss).IsNull()) {
            TTreeNode* no = tvEsp->Items().AddChildObject(
                noItem, std::to_string(registro->FCodVerEsp) + " - " + dao_->FN("BDDESCREDVER").AsString(), registro);
            no->SetImageIndex(kImagemEspelho);
            no->SetSelectedIndex(kImagemEspelho);
        } else {
            noItem->SetImageIndex(kImagemItemSemEspelho);
            noItem->SetSelectedIndex(kImagemItemSemEspelho);
        }
    }
    tvEsp->FullExpand();
    if (TTreeNode* primeiro = tvEsp->Items().GetFirstNode()) tvEsp->SetSelected(primeiro);
}

TTreeNode* TfrCadVEsp::SelEsp() {
    TTreeNode* no = tvEsp->Selected();
    if (no == nullptr) DlgInfOk(this, kNenhumSelecionado);
    return no;
}

void TfrCadVEsp::InsereEsp() {
    TTreeNode* no = SelEsp();
    if (no == nullptr) return;
    if (dynamic_cast<const TItemEsp*>(no->Data()) == nullptr) {
        DlgInfOk(this, "Não é possível INSERIR um ítem !");
        return;
    }
    TListaObj lista;
    lista.Add(tvEsp);
    lista.Add(itens_.get());
    TPackages_Padrao_VEK::CarregaFormModal("TfrLancVEsp", this, lista);
}

void TfrCadVEsp::ExcluiEsp() {
    TTreeNode* no = SelEsp();
    if (no == nullptr) return;
    switch (no->ImageIndex()) {
        case kImagemTipo: DlgInfOk(this, "Não é possível EXCLUIR um tipo de cálculo !"); return;
        case kImagemItemComEspelho:
        case kImagemItemSemEspelho: DlgInfOk(this, "Não é possível EXCLUIR um ítem !"); return;
        default: break;
    }
    TTreeNode* item = no->Parent();
    if (item != nullptr && item->Count() == 1) {
        item->SetImageIndex(kImagemItemSemEspelho);
        item->SetSelectedIndex(kImagemItemSemEspelho);
    }
    no->Delete();
    if (item != nullptr) tvEsp->SetSelected(item);
}

SqlCommand TfrCadVEsp::Exclui(const TItemEsp* item) const {
    const TDadosVerbasEspelho& d = *dados_;
    SqlCommand comando{"delete from " + d.Tabela + " where " + d.CampoVerbaAss + " = ? and " + d.CampoDiaIni +
                           " = ? and " + d.CampoMesIni + " = ? and " + d.CampoAnoIni + " = ?",
                       {d.CodigoVerbaAss, d.CodigoDiaIni, d.CodigoMesIni, d.CodigoAnoIni}};
    CondicoesEntidade(comando.sql, comando.params, "");
    if (const int tipo = TipoDigitado(); tipo != 0) {
        comando.sql += " and BDCODCTP = ?";
        comando.params.emplace_back(item != nullptr ? item->FCodCtp : tipo);
    }
    return comando;
}

void TfrCadVEsp::spOKClick(TObject*) {
    const TPermissoes permissoes = TControleUsuario::getPermissoes(*this, PrivilegioVerbasSim());
    if (!Permitido(permissoes.Altera() || permissoes.Inclui(), "Usuário sem permissão para alterar os espelhos desta verba!"))
        return;
    const TDadosVerbasEspelho& d = *dados_;
    // The tree is what the type (or every type) keeps: the stored mirrors are replaced by its own.
    std::vector<SqlCommand> script{Exclui(nullptr)};
    std::string colunas = "BDCODCTP, BDCODCIT, " + d.CampoVerbaAss + ", " + d.CampoDiaIni + ", " + d.CampoMesIni + ", " +
                          d.CampoAnoIni + ", " + d.CampoChave + (d.CampoPlano.empty() ? "" : ", " + d.CampoPlano) +
                          ", BDCODVERESP";
    const std::string marcas = d.CampoPlano.empty() ? "?, ?, ?, ?, ?, ?, ?, ?" : "?, ?, ?, ?, ?, ?, ?, ?, ?";
    for (TTreeNode* no = tvEsp->Items().GetFirstNode(); no != nullptr; no = no->GetNext()) {
        const auto* registro = dynamic_cast<const TItemEsp*>(no->Data());
        if (no->ImageIndex() != kImagemEspelho || registro == nullptr) continue;
        SqlCommand insere{"insert into " + d.Tabela + "(" + colunas + ") values (" + marcas + ")",
                          {registro->FCodCtp, registro->FCodCit, d.CodigoVerbaAss, d.CodigoDiaIni, d.CodigoMesIni,
                           d.CodigoAnoIni, d.CodigoChave}};
        if (!d.CampoPlano.empty()) insere.params.emplace_back(d.CodigoPlano);
        insere.params.emplace_back(registro->FCodVerEsp);
        script.push_back(std::move(insere));
    }
    dao_->Executa_Script(script);
    CODCTPSetFocus();
}

void TfrCadVEsp::spExcluirClick(TObject*) {
    if (!Permitido(TControleUsuario::getPermissoes(*this, PrivilegioVerbasSim()).Exclui(),
                   "Usuário sem permissão para excluir os espelhos desta verba!"))
        return;
    if (DlgConfSimNao(this, "Deseja realmente excluir ?") != mrYes) return;
    dao_->Executa_Script({Exclui(nullptr)});
    CODCTPSetFocus();
}

void TfrCadVEsp::CODCTPSetFocus() {
    tvEsp->Items().Clear();
    itens_->Clear();
    if (edCODCTP->CanFocus()) edCODCTP->SetFocus();
}

void TfrCadVEsp::tvEspExit(TObject*) {
    const bool enter = ultimaTecla_ == VK_RETURN;
    ultimaTecla_ = 0;
    if (enter && spOK->Enabled()) spOK->Click();
    spOK->SetEnabled(false);
    spExcluir->SetEnabled(false);
}

void TfrCadVEsp::tvEspKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    if (!shift.Empty() || (key != VK_INSERT && key != VK_DELETE)) return;
    const uint16_t tecla = key;
    key = 0;
    if (tecla == VK_INSERT)
        InsereEsp();
    else
        ExcluiEsp();
}

void TfrCadVEsp::FormKeyDown(uint16_t& key, TShiftState shift) {
    ultimaTecla_ = key;
    if (key == VK_ESCAPE && FocusedControl() != edCODCTP) {
        key = 0;
        CODCTPSetFocus();
        return;
    }
    TfrDigitacao_Padrao_VEK::FormKeyDown(key, shift);
}

}  // namespace pm
