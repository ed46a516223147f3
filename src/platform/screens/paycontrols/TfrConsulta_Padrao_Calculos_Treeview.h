#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/screens/paycontrols/TDadosConsultaCalculo.h"
#include "platform/screens/paycontrols/TListBases.h"
#include "platform/vekcontrols/TNoGrupo.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class DbContext;
struct DbRows;
class TConsultaGrupoDAO;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TGrid_Padrao_VEK;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TToolBar;
class TTreeNode;
class TTreeView;

// What a calculation consult shows of the verbas of the node selected, added up: earnings and
// deductions (the informative ones left out), net, and the calculation's bases.
struct TTotaisConsultaCalculo {
    Currency proventos, descontos, total, salario, fgts, inss, irrf, baseIrrf, rais, salarioFamilia;
};

// The read-only consult of one payroll kind's stored calculations: a tree of companies, employees
// and competences (tvGrupos) beside the verbas of the node selected (grGrid) and their totals and
// bases under them. The kind's descriptor (GetDadosConsultaCalculo) gives the tree's query and
// levels, and the grid query of each node selected, adding the node's children the first time it
// is opened. The tree is rebuilt whenever the filter, the competence scope, the situation or the
// order changes. Each node keeps its keys (TNoGrupo): nothing is read back from its text.
//
// Opened with a list: 0 the company edit, 1 the employee edit, 2 the competence (a month, a year
// or a date edit), which fill the consult's own filter fields; the rest is the kind's.
class TfrConsulta_Padrao_Calculos_Treeview : public TfrSimples_VEK {
public:
    explicit TfrConsulta_Padrao_Calculos_Treeview(TComponent* owner);
    ~TfrConsulta_Padrao_Calculos_Treeview() override;

    TToolBar* tbConsulta;
    TSpeedButton* spFiltrar;
    TSpeedButton* spRetirarFiltro;
    TSpeedButton* spReferencia;
    TSpeedButton* spSituacao;
    TSpeedButton* spOrdem;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbReferencia;
    TEdit_Competencia_VEK* edReferencia;
    TTreeView* tvGrupos;
    TGrid_Padrao_VEK* grGrid;
    TPanel* pnProventos;
    TPanel* pnDescontos;
    TPanel* pnTotal;
    TPanel* pnSalario;
    TPanel* pnFGTS;
    TPanel* pnINSS;
    TPanel* pnIRRF;
    TPanel* pnBaseIRRF;
    TPanel* pnRAIS;
    TPanel* pnSalFamilia;
    TPopupMenu* pmReferencia;
    TMenuItem* pmiMesAtual;
    TMenuItem* pmiAnoAtual;
    TMenuItem* pmiTodosOsMeses;
    TPopupMenu* pmSituacao;
    TMenuItem* miSelecionaSomenteFuncionariosAtivos;
    TMenuItem* miSelecionaSomenteFuncionariosDemitidos;
    TMenuItem* miSelecionaSomenteFuncionariosAdmitidosNoMs;
    TMenuItem* miSelecionaSomenteFuncionariosDemitidosNoMs;
    TMenuItem* miSomenteAfastado;
    TPopupMenu* pmOrdem;
    TMenuItem* miOrdemCodigo;
    TMenuItem* miOrdemAlfabetica;

    void SetListaObj(const TListaObj& lista) override;

    // The tree again from the root query, with the filters on screen.
    void Carrega();
    // A child of `pai` with its keys; the descriptors add the nodes below the declared levels.
    TTreeNode* AddChild(TTreeNode* pai, std::string texto, TNoGrupo::Chaves chaves);

    void spFiltrarClick(TObject* sender);
    void spRetirarFiltroClick(TObject* sender);

    DbContext& Db() const;
    // The rows of one query, read in a transaction of its own: the tree, a node's children.
    DbRows Le(const SqlCommand& consulta) const;
    TConsultaGrupoDAO& Grade() const { return *FDaoGrade; }
    TDadosConsultaCalculo* DadosConsulta() const { return FDados.get(); }
    const std::vector<std::string>& Dicionario() const { return FDicionario; }
    const TTotaisConsultaCalculo& Totais() const { return FTotais; }
    // The bases the kind added to those of the verbas (AfterCarregaVerbas).
    const TListBases& BasesAdicionais() const { return FBases; }
    // The filter the last root query ran with.
    const TFiltroConsultaCalculo& Filtro() const { return FFiltro; }

    TReferenciaConsultaCalculo FFiltroConsulta = TReferenciaConsultaCalculo::rccMesAtual;
    TSituacaoFuncionario FSituacao = TSituacaoFuncionario::tcTodosFuncionarios;
    TTipoComboOrdenacao FOrdem = TTipoComboOrdenacao::coCodigo;

protected:
    virtual std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() = 0;
    // Lines "KEY=VALUE": which stored table and columns stand behind the grid's columns.
    virtual std::vector<std::string> GetDicionario() = 0;
    // The text of a node, built by the tree or added by the descriptor: `campo` is the key of the
    // node's level, `no` its keys.
    virtual void fOnFieldDisplay(const std::string& campo, std::string& texto, const TNoGrupo& no);
    // Whether row `linha` of the tree query belongs under `node`, the last node made at level
    // `nivel` of the path: by default, when the row holds the node's key of that level.
    virtual bool VerificaNodeParent(TTreeNode* node, int nivel, const DbRows& linhas, size_t linha) const;
    // After the verbas of a calculation were loaded: the kind's further bases.
    virtual void AfterCarregaVerbas(int /*empresa*/, int /*colaborador*/, int /*competencia*/, TListBases& /*bases*/) {}
    // The totals and bases panels from the grid's rows.
    virtual void pMontaBasesTotais();
    // The six visible columns' titles.
    virtual std::vector<std::string> TitulosGrade() const;
    // Whether the root query is the one with the normal-payroll bounds (complementary payroll).
    virtual bool UsaLimitesFolhaNormal(int& /*de*/, int& /*ate*/) const { return false; }

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

    // The competence of the opener's list (position 2) as YYYYMM; 0 when none.
    int CompetenciaDaLista() const;
    TListaObj FListaObj;

private:
    void MontaGrade();
    TTreeNode* AdicionaNo(TTreeNode* pai, std::string texto, TNoGrupo::Chaves chaves, const std::string& campo);
    void Selecionou(TTreeNode* node);
    void EscolheReferencia(TReferenciaConsultaCalculo escopo);
    void EscolheSituacao(TMenuItem* item, TSituacaoFuncionario situacao);
    void EscolheOrdem(TTipoComboOrdenacao ordem);
    TFiltroConsultaCalculo LeFiltro() const;
    void MostraTotais();

    std::unique_ptr<TDadosConsultaCalculo> FDados;
    TGroups FGroups;
    std::string FGroupSQL;
    std::vector<std::string> FDicionario;
    TConsultaGrupoDAO* FDaoGrade = nullptr;
    TTotaisConsultaCalculo FTotais;
    TListBases FBases;
    TFiltroConsultaCalculo FFiltro;
};

}  // namespace pm
