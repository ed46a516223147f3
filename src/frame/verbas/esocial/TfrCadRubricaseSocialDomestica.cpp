#include "frame/verbas/esocial/TfrCadRubricaseSocialDomestica.h"

#include "frame/verbas/esocial/TConfigRubricaeSocialDomesticaMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {

constexpr const char* kVerbasDaRubrica = "TfrCadVerbasRubricaseSocialDomestica";
constexpr const char* kColunasRubricaDom = "BDCODIGO, BDNOME, BDDESCRICAO, BDGRUPO, BDMENSAL, BD13, BDRESC, BDINSS, BDFGTS, BDIR";

}  // namespace

TfrCadRubricaseSocialDomestica::TfrCadRubricaseSocialDomestica(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Configuração de naturezas de rubricas ^eSocial - ^Domésticos");
    fcRubricas = Add<TFieldsContainerFolha>("fcRubricas");
    Campo(*fcRubricas, "BDCODIGO", lbCODIGO, "Código eSocial:", edCODIGO, "edCODIGO").SetChave();
    edCODIGO->SetMaxLength(4);
    Campo(*fcRubricas, "BDNOME", lbNOME, "* Nome:", edNOME, "edNOME").SetObrigatorio();
    edNOME->SetMaxLength(90);
    Campo(*fcRubricas, "BDDESCRICAO", lbDESCRICAO, "* Descrição:", mmDESCRICAO, "mmDESCRICAO").SetObrigatorio();
    Campo(*fcRubricas, "BDGRUPO", lbGRUPO, "Grupo:", edGRUPO, "edGRUPO");
    edGRUPO->SetMaxLength(90);
    gbTipo = Add<TGroupBox>("gbTipo");
    gbTipo->SetCaption("Tipo");
    const auto marca = [this](const char* coluna, TLabel*& label, const char* legenda, TCheckBox*& check, const char* nome,
                              TGroupBox* grupo) {
        Campo(*fcRubricas, coluna, label, "", check, nome, grupo);
        check->SetCaption(legenda);
    };
    marca("BDMENSAL", lbMENSAL, "Mensal:", ckMENSAL, "ckMENSAL", gbTipo);
    marca("BDRESC", lbRESC, "Rescisão:", ckRESC, "ckRESC", gbTipo);
    marca("BD13", lb13, "13° Salário:", ck13, "ck13", gbTipo);
    gbIncidencia = Add<TGroupBox>("gbIncidencia");
    gbIncidencia->SetCaption("Incidência");
    marca("BDINSS", lbINSS, "INSS:", ckINSS, "ckINSS", gbIncidencia);
    marca("BDFGTS", lbFGTS, "FGTS:", ckFGTS, "ckFGTS", gbIncidencia);
    marca("BDIR", lbIR, "IRRF:", ckIR, "ckIR", gbIncidencia);

    spConfigVerbas = Add<TSpeedButton>("spConfigVerbas", tbPadrao);
    spConfigVerbas->SetCaption("Verbas");
    spConfigVerbas->SetHint("Selecione as verbas válidas para a rubrica");
    spConfigVerbas->OnClick = Method(this, &TfrCadRubricaseSocialDomestica::spConfigVerbasClick);
    spRestauraVerbaPadrao = Add<TSpeedButton>("spRestauraVerbaPadrao", tbPadrao);
    spRestauraVerbaPadrao->SetCaption("Restaurar padrão");
    spRestauraVerbaPadrao->SetHint("Restaura rubrica com os parâmetros padrões");
    spRestauraVerbaPadrao->OnClick = Method(this, &TfrCadRubricaseSocialDomestica::spRestauraVerbaPadraoClick);

    fcRubricas->AfterLoadFields = Method(this, &TfrCadRubricaseSocialDomestica::fcRubricasAfterLoadFields);
    // A standard rubrica loaded is shown, never written or deleted.
    fcRubricas->OnValidateOK = [this](TObject*, bool& inconsistente) {
        if (fcRubricas->Estado() != TEstadoRegistro::Alteracao || !rubricas_->Padrao()) return;
        DlgWarOk(this, kPadraoNaoAltera);
        inconsistente = true;
    };
    // Refused before the question, as after it for whatever else deletes.
    spExcluir->OnClick = [this](TObject* sender) {
        if (rubricas_->Padrao() && fcRubricas->Estado() == TEstadoRegistro::Alteracao) {
            DlgWarOk(this, kPadraoNaoExclui);
            return;
        }
        spExcluirClick(sender);
    };
    fcRubricas->BeforeDelete = [this](TObject*) {
        if (!rubricas_->Padrao()) return;
        DlgWarOk(this, kPadraoNaoExclui);
        Abort();
    };
}

void TfrCadRubricaseSocialDomestica::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    rubricas_ = Possui(TConfigRubricaeSocialDomesticaMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*rubricas_, *fcRubricas);
    fcRubricas->SetSearch("TfrConsRubricaseSocialDomestica");
}

void TfrCadRubricaseSocialDomestica::fcRubricasAfterLoadFields(TObject*) {
    if (restaurando_ || !rubricas_->Padrao()) return;
    DlgInfOk(this, kPadraoNaoAltera);
    fcRubricas->Cancela();
    if (edCODIGO->CanFocus()) edCODIGO->SetFocus();
}

void TfrCadRubricaseSocialDomestica::spConfigVerbasClick(TObject*) {
    if (!fcRubricas->ResolvePendentes()) return;
    // The pay items belong to a rubrica that is stored.
    if (fcRubricas->Estado() != TEstadoRegistro::Alteracao) {
        DlgInfOk(this, "Grave a rubrica antes de selecionar as suas verbas!");
        return;
    }
    TListaObj lista;
    lista.Add(edCODIGO);
    lista.Add(edNOME);
    lista.Add(mmDESCRICAO);
    TPackages_Padrao_VEK::CarregaFormModal(kVerbasDaRubrica, edCODIGO, lista);
}

void TfrCadRubricaseSocialDomestica::spRestauraVerbaPadraoClick(TObject*) {
    const int codigo = edCODIGO->ValorInteger();
    DbContext& db = Servico<DbContext>();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const bool temPadrao =
        !leitura.Query("select BDCODIGO from KPXF_BASE_TRUBRICAS_DOM_PADRAO where BDCODIGO = ?", {codigo}).rows.empty();
    leitura.Commit();
    if (!temPadrao) {
        DlgInfOk(this, "Rubrica selecionada não tem configuração padrão.");
        return;
    }
    const std::string texto = std::to_string(codigo);
    if (DlgConfSimNao(this, "Deseja restaurar as configurações padrões da rubrica " + texto + "?") != mrYes) return;
    // The rubrica and its pay items are replaced together, or not at all.
    Transaction restauracao(db.Connection(), db.WriteOptions());
    restauracao.Execute("delete from KPX_BASE_TRUBRICAS_DOM_VER where BDCODIGO = ?", {codigo});
    restauracao.Execute("delete from KPX_BASE_TRUBRICAS_DOM where BDCODIGO = ?", {codigo});
    restauracao.Execute(std::string("insert into KPX_BASE_TRUBRICAS_DOM(") + kColunasRubricaDom + ") select " + kColunasRubricaDom +
                            " from KPXF_BASE_TRUBRICAS_DOM_PADRAO where BDCODIGO = ?",
                        {codigo});
    restauracao.Execute("update KPX_BASE_TRUBRICAS_DOM set BDPADRAO='TRUE' where BDCODIGO = ?", {codigo});
    restauracao.Execute(
        "insert into KPX_BASE_TRUBRICAS_DOM_VER(BDCODIGO, BDCODVER) select BDCODIGO, BDCODVER from "
        "KPXF_BASE_TRUBRICAS_DOM_VER_PD where BDCODIGO = ?",
        {codigo});
    TLogEvent log(this, "KPX_BASE_TRUBRICAS_DOM", taAlteracao);
    log.SetDadosPrincipais("BDCODIGO", codigo);
    log.AddAcao({"[Alteração]", "Configuração padrão da rubrica " + texto + " restaurada"});
    const SqlCommand auditoria = log.ComandoLogger();
    restauracao.Execute(auditoria.sql, auditoria.params);
    restauracao.Commit();
    // The restored rubrica shows as stored now.
    restaurando_ = true;
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{restaurando_};
    fcRubricas->Localiza();
}

}  // namespace pm
