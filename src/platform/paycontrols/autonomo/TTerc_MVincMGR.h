#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// A contributor's other employment link in a competence, as SP_KPXF_BASE_TTERC_MVINC_CALC gives
// it, with the company's and the employee's names where it is a contract of this database.
struct TTerc_MVinc {
    int categoria = 0;
    std::string descricaoCategoria;
    Currency baseInss;
    Currency valorInss;
    Currency baseIrrf;
    int empresa = 0;
    std::string nomeEmpresa;
    int colaborador = 0;
    std::string nomeColaborador;
    std::string cnpjResponsavel;
    Currency valorIrrf;
    int terceiro = 0;
};

// Manager of what a self-employed contributor's other links contributed (KPXF_BASE_TTERC_MVINC):
// a row holds from BDREFTERC to BDREFTERCFIM (0: open-ended) at one company (BDIDEMP, BDCODEMP) or
// at every company (BDIDEMP 0, BDCODEMP empty); BDCODEMPVINC/BDCODCOLVINC or BDCODTERVINC point
// to the other link when it is a record of this database.
class TTerc_MVincMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_BASE_TTERC_MVINC";

    explicit TTerc_MVincMGR(DbContext& db, TComponent* owner = nullptr, bool cad = false)
        : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TTerc_MVincMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TTerc_MVincMGR>(db, owner, cad);
    }

    // The links of company and contributor in force in `competencia` (YYYYMM), by category: the
    // company's entries and those for every company.
    std::vector<TTerc_MVinc> Select_Calc(int empresa, int terceiro, int competencia) const;
    // The contributor's links in force in the competence to a record of this database (an
    // employee's contract or another contributor) whose calculation of that competence is not
    // stored: the normal payroll of the employee, a service of the contributor.
    struct TVinculoSemCalculo {
        int terceiro = 0;  // the linked contributor; 0: an employee's contract
        int empresa = 0;
        int colaborador = 0;
    };
    std::vector<TVinculoSemCalculo> Select_VincSemCalc(int terceiro, int competencia) const;
    // The contributor's links in force in the competence to a record of this database, whether an
    // employee's has no stored normal payroll of the competence; and those of them without their
    // calculation, a linked contributor's told by `servicoCalculado`.
    struct TVinculoMes {
        int terceiro = 0;
        int empresa = 0;
        int colaborador = 0;
        bool semFolha = false;
    };
    std::vector<TVinculoMes> Select_VincMes(int terceiro, int competencia) const;
    static std::vector<TVinculoSemCalculo> SemCalculo(const std::vector<TVinculoMes>& vinculos,
                                                      const std::function<bool(int)>& servicoCalculado);
    // Of the contributors of the codes `onde` selects (a select of BDCODTER), those with a link
    // entered, in force or not, in `leitura`: the others have none in any month.
    static std::set<int> ComVinculos(Transaction& leitura, std::string_view onde, const DbParams& params);
    static Currency GetBASEINSSNTER(const std::vector<TTerc_MVinc>& vinculos);
    static Currency GetBASEIRRFNTER(const std::vector<TTerc_MVinc>& vinculos);

    // The INSS contribution ceiling in force at the competence; zero when no table holds then.
    Currency GetBaseTeto(int empresa, int competencia) const;
    // Whether the contributor's entry may point to the linked record; false with the reason.
    // All three empty unlinks the entry, which is always allowed.
    bool PodeVincular(int empresa, int terceiro, int empVinc, int colVinc, int terVinc, std::string& mensagem) const;
    // Which companies the consult lists.
    enum class FiltroEmpresa { Todas, SoTodasEmpresas, Uma };
    // The consult's rows with the company's and the contributor's names; a contributor of 0 is no
    // filter.
    void Select_Consulta(FiltroEmpresa filtro, int empresa, int terceiro, int competencia);
    // The SEFIP occurrence of the contributor's latest FGTS/GPS data at or before the competence;
    // none without such data.
    std::optional<int> OcorrenciaAte(int terceiro, int competencia) const;
    // The eSocial category of the contributor's latest FGTS/GPS data at or before it; -1 without.
    int CategoriaAte(int terceiro, int competencia) const;
    // The first entry of the contributor and category in force at the competence whose payer's
    // document has these digits, at the company or for every company (a company of 0: at any
    // company); its company code, 0 for an entry for every company; none when there is none.
    std::optional<int> EmpresaDuplicada(int terceiro, int empresa, int categoria, int competencia,
                                        const std::string& cnpjDigitos) const;
    // Services of the contributor already calculated with their INSS in the competence (at the
    // company; a company of 0: at any).
    bool TemCalculoServicos(int terceiro, int competencia, int empresa) const;

    int GetCODTER() const { return FN("BDCODTER").AsInteger(); }
    int GetIDEMP() const { return FN("BDIDEMP").IsNull() ? 0 : FN("BDIDEMP").AsInteger(); }
    // 0 for an entry of every company.
    int GetCODEMP() const { return FN("BDCODEMP").IsNull() ? 0 : FN("BDCODEMP").AsInteger(); }
    int GetCODMV() const { return FN("BDCODMV").AsInteger(); }
    int GetREFTERC() const { return FN("BDREFTERC").AsInteger(); }
    int GetREFTERCFIM() const { return FN("BDREFTERCFIM").IsNull() ? 0 : FN("BDREFTERCFIM").AsInteger(); }
    std::string GetCNPJRESP() const { return FN("BDCNPJRESP").IsNull() ? std::string() : FN("BDCNPJRESP").AsString(); }
    int GetCATEGORIAESOCIAL() const { return FN("BDCATEGORIAESOCIAL").IsNull() ? 0 : FN("BDCATEGORIAESOCIAL").AsInteger(); }
    Currency GetBASEINSSNTER() const { return FN("BDBASEINSSNTER").AsCurrency(); }
    Currency GetVALORINSSNTER() const { return FN("BDVALORINSSNTER").AsCurrency(); }
    Currency GetBASEIRRFNTER() const { return FN("BDBASEIRRFNTER").AsCurrency(); }
    Currency GetVALORIRRFNTER() const { return FN("BDVALORIRRFNTER").AsCurrency(); }
    // The linked record; 0 when empty.
    int GetCODEMPVINC() const { return FN("BDCODEMPVINC").IsNull() ? 0 : FN("BDCODEMPVINC").AsInteger(); }
    int GetCODCOLVINC() const { return FN("BDCODCOLVINC").IsNull() ? 0 : FN("BDCODCOLVINC").AsInteger(); }
    int GetCODTERVINC() const { return FN("BDCODTERVINC").IsNull() ? 0 : FN("BDCODTERVINC").AsInteger(); }
    // The linked record of the row being edited or appended; 0 is stored empty.
    void SetCODEMPVINC(int codigo) { SetCodigo("BDCODEMPVINC", codigo); }
    void SetCODCOLVINC(int codigo) { SetCodigo("BDCODCOLVINC", codigo); }
    void SetCODTERVINC(int codigo) { SetCodigo("BDCODTERVINC", codigo); }

private:
    void SetCodigo(const char* coluna, int codigo) {
        FN(coluna).SetValue(codigo > 0 ? DbValue(int64_t{codigo}) : DbValue());
    }
};

}  // namespace pm
