#include "platform/vekcontrols/TfrImportacao_Padrao_TreeView_VEK.h"

#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {

TfrImportacao_Padrao_TreeView_VEK::TfrImportacao_Padrao_TreeView_VEK(TComponent* owner) : TfrSimples_VEK(owner) {
    tbBarraRazao = Add<TToolBar>("tbBarraRazao");
    auto botao = [this](TSpeedButton*& b, const char* nome, const char* dica) {
        b = Add<TSpeedButton>(nome, tbBarraRazao);
        b->SetHint(dica);
    };
    botao(spNovo, "spNovo", "Novo Registro...");
    botao(spEditar, "spEditar", "Editar...");
    botao(spExcluir, "spExcluir", "Excluir...");
    botao(spFiltrar, "spFiltrar", "Filtrar...");
    botao(spRetirarFiltro, "spRetirarFiltro", "Retirar filtro");
    botao(spImportacao, "spImportacao", "Importar...");
    botao(spConsultaAnterior, "spConsultaAnterior", "Anterior");
    botao(spProximaConsulta, "spProximaConsulta", "Próxima");
    botao(spImprimir, "spImprimir", "Visualizar impressão");
    botao(spSepInconsis, "spSepInconsis", "");
    botao(spAviso, "spAviso", "Inconsistências");
    spNovo->OnClick = [this](TObject*) { InserirNovoRegistro(); };
    spExcluir->OnClick = [this](TObject*) { Delete(); };
    spImportacao->OnClick = [this](TObject*) { ExecutaImportacao(); };

    tvGrupos = Add<TTreeView>("tvGrupos");
    grGrid = Add<TGrid_Padrao_VEK>("grGrid");
    Inconsistencias_VEK = Create<TInconsistencias_VEK>(this);
    Inconsistencias_VEK->SetName("Inconsistencias_VEK");
    tvGrupos->OnChanging = [this](TObject*, TTreeNode*, bool& permite) { permite = PodeSairGrid(); };
    tvGrupos->OnChange = [this](TObject*, TTreeNode* node) { setGroupSQL(node); };
}

void TfrImportacao_Padrao_TreeView_VEK::FormCreate() {
    TfrSimples_VEK::FormCreate();
    setDaoFactory();
}

void TfrImportacao_Padrao_TreeView_VEK::CarregaGrupos() {
    setGroups();
    tvGrupos->Items().Clear();
    auto sql = TSQLMGR::CreateMgr(Servico<DbContext>());
    for (const TItemGrupo& grupo : grupos_) {
        sql->CommandText(grupo.sql, CommandMode::Open, grupo.parametros);
        for (sql->First(); !sql->Eof(); sql->Next())
            tvGrupos->Items().AddChild(nullptr, sql->FN(grupo.campo).IsNull() ? std::string() : sql->FN(grupo.campo).AsString());
    }
}

bool TfrImportacao_Padrao_TreeView_VEK::PodeFecharForm() { return concluida_ || PodeSairGrid(); }

}  // namespace pm
