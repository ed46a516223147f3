#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/vekcontrols/TGroups.h"
#include "platform/vekcontrols/TNoGrupo.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class DbContext;
struct DbRows;
struct SqlCommand;
class TConsultaGrupoDAO;
class TDAOFactory;
class TEdit_Codigo_Search_VEK;
class TEdit_Numerico_Padrao_VEK;
class TFieldsContainer;
class TGrid_Padrao_VEK;
class TInconsistencias_VEK;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TStringGrid;
class TToolBar;
class TTreeNode;
class TTreeView;

// The sums of one totals strip, column by column, as the strip shows them.
using TTotaisFicha = std::vector<std::pair<std::string, Currency>>;

// The key of the column in a node's path (null when the path has none), and the same as an
// integer (0 for null).
const DbValue& ChaveDoNo(const TTreeNode& node, std::string_view campo);
int InteiroDoNo(const TTreeNode& node, std::string_view campo);

// The tree consult of employee record sheets (IR, FGTS, INSS, RAIS, overtime ...): a tree of
// companies and the sheet's own levels (tvGrupos) beside the lines of the node selected (grGrid),
// one or two totals strips under them (sgeTotais, sgeTotais13), the edit button that opens the
// sheet's register and the filter frame (company, employee and year).
//
// A consult declares its grid's dataset (setDaoFactory), builds the company level
// (pSetGroupsInTreeview through MontaArvore) and reacts to each selection (setGroupSQL): it sets
// the statements of the grid and of the totals datasets handed over with SetDAOFactory_Totais and
// SetDAOFactory_Totais13, and adds a node's children the first time it is opened (AddChild, each
// child keeping its keys: nothing is read back from a node's text). The base then shows the rows
// and sums the totals strips over the columns of their fields containers.
class TfrConsulta_Padrao_Fichas_Treeview : public TfrSimples_VEK {
public:
    static constexpr const char* kSemCalculos = "Sem cálculos";
    // The last reference of an open range.
    static constexpr int kSemFim = 999999;

    explicit TfrConsulta_Padrao_Fichas_Treeview(TComponent* owner);
    ~TfrConsulta_Padrao_Fichas_Treeview() override;

    TToolBar* tbBarraRazao;
    TSpeedButton* spEditar;
    TSpeedButton* spFiltrar;
    TSpeedButton* spRetirarFiltro;
    TPanel* pnCadastro_Padrao;
    TLabel* Label1;
    TTreeView* tvGrupos;
    TPanel* Splitter1;
    TPanel* pnGrid;
    TGrid_Padrao_VEK* grGrid;
    TPanel* Splitter2;
    TPanel* pnFiltro;
    TLabel* lbFiltroEmpresa;
    TEdit_Codigo_Search_VEK* edFiltroEmpresa;
    TLabel* lbFiltroColaborador;
    TEdit_Codigo_Search_VEK* edFiltroColaborador;
    TLabel* lbFiltroAno;
    TEdit_Numerico_Padrao_VEK* edFiltroAno;
    TPanel* pnBottom;
    TStringGrid* sgeTotais;
    TStringGrid* sgeTotais13;
    TPopupMenu* pmArvore;
    TMenuItem* pmExpTodos;

    // Fixed restrictions (0 or less: every company, every employee) and the range of references
    // (YYYYMM; FRefFinal kSemFim: no end).
    int FCodEmp = 0;
    int FCodCol = 0;
    int FRefInicial = 0;
    int FRefFinal = kSemFim;
    // 0 no filter; 1 the year of the filter frame.
    int FTipoFiltro = 0;
    // The first reference of the filter, as text.
    std::string wCompIni;
    // Company and employee of the node selected, for the registers opened from here.
    int FCodEmpSel = 0;
    int FCodColSel = 0;
    // Whether an activation may rebuild the tree.
    bool wPodeMontarTreewiew = false;
    TInconsistencias_VEK* Inconsistencias_VEK_Ficha = nullptr;

    // The dataset the first strip sums; none: the grid's own.
    void SetDAOFactory_Totais(TDAOFactory* dao) { FDaoTotais = dao; }
    void SetDAOFactory_Totais13(TDAOFactory* dao) { FDaoTotais13 = dao; }
    void SetFieldsContainer_Totais(TFieldsContainer* container);
    void SetFieldsContainer_Totais13(TFieldsContainer* container);
    // What the strips show now.
    const TTotaisFicha& Totais() const { return FTotais; }
    const TTotaisFicha& Totais13() const { return FTotais13; }

    // The tree again from its company level.
    virtual void pSetGroupsInTreeview() = 0;
    // Empties the grid and the totals with statements that return no row.
    virtual void pLimpaGrid();
    // After a register opened from here closed: the tree again, the node selected expanded with
    // its descendants, the grid emptied.
    void AtualizaAposCadastro();

    void spFiltrarClick(TObject* sender);
    void spRetirarFiltroClick(TObject* sender);
    virtual void spEditarClick(TObject* sender);

    DbContext& Db() const;
    TConsultaGrupoDAO& GrupoDAO() const { return *FDao; }
    TGroups& Groups() { return FGroups; }

protected:
    // The grid's dataset (kept by the screen, Possui); called once while the screen is created.
    virtual TConsultaGrupoDAO* setDaoFactory() = 0;
    // The company level: its key and description columns.
    virtual void setGroups(TGroups& grupos, std::string& groupSQL);
    // A node was selected (its path's keys are in `grupos`): the statements of the grid and totals
    // datasets, and the node's children when it is opened the first time.
    virtual void setGroupSQL(TGroups& grupos) = 0;
    virtual TGrid_Padrao_VEK* GetGrid() const { return grGrid; }
    // The default range of references; the base leaves the one given.
    virtual void AfterAtribuiReferencias(int& /*inicial*/, int& /*final*/) {}

    void FormCreate() override;
    void FormActivate() override;

    // The company level of the family: the tree cleared, one node per row of `empresas` (columns
    // BDCODEMP and BDNOMEMP, text "code - name"); "Sem cálculos", selected, when there is none;
    // otherwise every node expanded and the first leaf reached through first children selected.
    void MontaArvore(const SqlCommand& empresas);
    // The grid's lines whose `coluna` holds a kind `manual` says was kept by hand are painted red,
    // the others dark blue (the focused line keeps its own colours).
    void PintaLinhasManuais(std::string coluna, std::function<bool(int)> manual);
    // The companies the user sees (the one of FCodEmp alone when it is set), for MontaArvore.
    SqlCommand EmpresasDoUsuario() const;
    // A child of `pai` with its path's keys and one more, appended to the group items.
    TTreeNode* AddChild(TTreeNode* pai, std::string texto, const std::string& campo, DbValue chave);
    // The rows of a query with the user's companies in view (VW_EMPRESAS_USU), in a read of its own.
    DbRows Le(const SqlCommand& consulta) const;
    // Runs the statements of the grid and totals datasets (`totais13` with no row when empty).
    void ConsultaDatasets(const SqlCommand& grade, const SqlCommand& totais, const SqlCommand& totais13);
    // Whether the node selected reads "Sem cálculos".
    static bool SemCalculos(const TGroups& grupos);
    // The reference range from the host's workstation reference and the consult's default.
    void AtribuiReferencias();
    // January to December of the workstation's year, of the year before in January and February
    // (when last year's statements are still being made); unchanged while a filter is on.
    void AnoCalendarioDaEstacao(int& inicial, int& final) const;

private:
    void Selecionou(TTreeNode* node);
    void MostraTotais();
    static TTotaisFicha Soma(TDAOFactory* dao, const TFieldsContainer* container);
    static void Exibe(TStringGrid& grade, const TTotaisFicha& totais);

    TConsultaGrupoDAO* FDao = nullptr;
    TDAOFactory* FDaoTotais = nullptr;
    TDAOFactory* FDaoTotais13 = nullptr;
    TFieldsContainer* FContainerTotais = nullptr;
    TFieldsContainer* FContainerTotais13 = nullptr;
    TGroups FGroups;
    std::string FGroupSQL;
    TTotaisFicha FTotais;
    TTotaisFicha FTotais13;
};

}  // namespace pm
