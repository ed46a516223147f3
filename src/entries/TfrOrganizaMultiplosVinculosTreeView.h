#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/vekcontrols/TfrImportacao_Padrao_TreeView_VEK.h"

namespace pm {

class DbContext;
class TConsultaGrupoDAO;
class TKPXF_MVAUTMGR;
class TLogEvent;

// "Múltiplo vínculo automático (INSS)": the CPFs with several links, grouped by whether they are
// automated (in red those whose links changed since), and for the CPF chosen its links in the
// order the INSS is collected (first employer first): moved up and down (a link that is not
// self-employed never goes below a self-employed one), employers outside the database added by
// hand, and "Automatizar..." opens the automation of that order.
class TfrOrganizaMultiplosVinculosTreeView : public TfrImportacao_Padrao_TreeView_VEK {
public:
    static constexpr const char* kGrupoAlterado = "CPF já automatizado com alterações - necessário automatizar novamente";
    static constexpr const char* kGrupoAutomatizado = "CPF já automatizado";
    static constexpr const char* kGrupoFalta = "CPF que falta automatizar";
    static constexpr const char* kMsgBloqueio = "Colaborador não deve receber múltiplos vínculos de contribuinte/autônomo.";

    explicit TfrOrganizaMultiplosVinculosTreeView(TComponent* owner);
    ~TfrOrganizaMultiplosVinculosTreeView() override;

    // One TDadosInconsOrgMV; or the filter's CPF edit, or a TString_VEK with a CPF, each with the
    // competence (its edit or a TInteger_VEK) optionally second.
    void SetListaObj(const TListaObj& lista) override;

    TConsultaGrupoDAO* Grade() const { return FDaoMultVinc; }
    int Referencia() const { return FReferencia; }
    // The CPF of the node selected; empty when none is.
    std::string CPFSelecionado() const;

    // The CPFs of several links at the competence (only those of `cpfs`, when given), each with
    // its name, under the group of its automation; a CPF may stand in two groups.
    struct TGrupoCPF {
        std::string grupo;
        std::vector<std::pair<std::string, std::string>> cpfs;
    };
    static std::vector<TGrupoCPF> GruposDeCPF(DbContext& db, int referencia, const std::vector<std::string>& cpfs);

    // Moves the link at order `de` to order `para`, held at the self-employed boundary.
    void MoveRegistro(int de, int para, bool mensagem);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

    void setGroups() override;
    void setGroupSQL(TTreeNode* node) override;
    void InserirNovoRegistro() override;
    void Delete() override;
    void ExecutaImportacao() override;
    bool PodeSairGrid() override;

private:
    void MontaArvore();
    void AtualizaGrid();
    void MostraGrid(int linha);
    void HabilitaBotoes();
    // The grid's query for the CPF (or none: an empty grid).
    void ConsultaGrade(TConsultaGrupoDAO& grade, const std::string& cpf) const;
    int LinhaAtual() const;
    bool AutomatizadoNaReferencia(const std::string& cpf) const;
    int CodigoEmVigor(const std::string& cpf) const;
    void RegistraAlteracoes();

    std::vector<std::string> FFiltroCPF;
    int FReferencia = 0;
    TConsultaGrupoDAO* FDaoMultVinc = nullptr;
    TConsultaGrupoDAO* FDaoMVLog = nullptr;
    TKPXF_MVAUTMGR* FDaoMVAut = nullptr;
    TKPXF_MVAUTMGR* FDaoTemMVAut = nullptr;
    TLogEvent* FLogEvent = nullptr;
    bool FChamouCadMV = false;
    TTreeNode* FNodeAlterando = nullptr;
    int32_t FCorSemCadastro = 0;
    TForm* dono_ = nullptr;
};

}  // namespace pm
