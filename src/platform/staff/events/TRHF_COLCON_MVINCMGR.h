#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of what an employee's other employment links contributed (KPXF_EMP_TCOLCON_MVINC): a
// row holds from BDREFCOL to BDREFFIM (0: open-ended) for one kind of calculation (BDTIPOCALC 0
// normal payroll, 1 13th salary); BDCODEMPVINC/BDCODCOLVINC point to the other link when it is
// a contract in this database.
class TRHF_COLCON_MVINCMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TCOLCON_MVINC";
    static constexpr int kTodosTipos = -1;

    TRHF_COLCON_MVINCMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TRHF_COLCON_MVINCMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TRHF_COLCON_MVINCMGR>(db, owner, cad);
    }

    // The employee's rows in force at the competence, of one kind of calculation or of all (-1).
    bool Select_Calc(int company, int employee, int competence, int kind = kTodosTipos);
    // The rows of one kind in force at the competence of every employee of the company, by employee.
    void Select_CalcEmpresa(int company, int competence, int kind);
    // Of those of the kind (0 normal payroll, 1 13th salary), the links to contracts of this
    // database whose calculation of the competence (of its year for the 13th; with `complement`,
    // the 13th's complement of the year) is not stored: rows BDCODEMPVINC, BDCODCOLVINC, BDCODTERVINC.
    bool Select_VincSemCalc(int company, int employee, int kind, int competence, bool complement = false);

    // The INSS contribution ceiling in force at the competence (the principal INSS table's last
    // band); zero when no table holds then.
    Currency GetBaseTeto(int company, int competence) const;
    // The same ceiling, for the self-employed entries too.
    static Currency TetoInss(DbContext& db, int competence);
    // The INSS base the stored normal payroll of the competence (one bound value) took for the
    // contract an entry `alias` links to; null when it links none or that payroll is not stored:
    // an automated entry keeps no figures of its own, the linked contract's calculation gives them.
    static std::string BaseVinculadaSql(const std::string& alias);
    // Whether the entry of (company, employee) may point to the linked record; false with the
    // reason in `mensagem`. All three empty unlinks the entry, which is always allowed.
    bool PodeVincular(int company, int employee, int empVinc, int colVinc, int terVinc, std::string& mensagem) const;
    // What any entry's link must be: a contract of this database (company and employee) or a
    // third party of it, not both; all three empty is no link.
    static bool PodeVincularRegistro(DbContext& db, int empVinc, int colVinc, int terVinc, std::string& mensagem);
    // The consult's rows, with the company's and the employee's names and the category's
    // description; 0 for no filter on a column.
    void Select_Consulta(int company, int employee, int competence);
    // The SEFIP occurrence of the employee's latest FGTS/GPS data at or before the competence;
    // none without such data.
    std::optional<int> OcorrenciaAte(int company, int employee, int competence) const;
    // The eSocial category of the employee's latest FGTS/GPS data at or before the competence; -1
    // without.
    int CategoriaAte(int company, int employee, int competence) const;
    // The entries of the employee, kind and category in force at the competence whose payer's
    // document has these digits: their codes.
    std::vector<int> CodigosDuplicados(int company, int employee, int kind, int category, int competence,
                                       const std::string& cnpjDigitos) const;
    // The company's document as stored (digits); empty when unknown.
    std::string CNPJEmpresa(int company) const;

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    std::string GetCNPJRESP() const { return FN("BDCNPJRESP").AsString(); }
    int GetCODMV() const { return FN("BDCODMV").AsInteger(); }
    // The competence the entry holds from (YYYYMM).
    int GetREFCOL() const { return FN("BDREFCOL").IsNull() ? 0 : FN("BDREFCOL").AsInteger(); }
    // The linked record; 0 when empty.
    int GetCODEMPVINC() const { return FN("BDCODEMPVINC").IsNull() ? 0 : FN("BDCODEMPVINC").AsInteger(); }
    int GetCODCOLVINC() const { return FN("BDCODCOLVINC").IsNull() ? 0 : FN("BDCODCOLVINC").AsInteger(); }
    int GetCODTERVINC() const { return FN("BDCODTERVINC").IsNull() ? 0 : FN("BDCODTERVINC").AsInteger(); }
    Currency GetBASEINSSNCOL() const { return FN("BDBASEINSSNCOL").AsCurrency(); }
    // The other link's INSS base for the month's payroll (after Select_Calc / Select_CalcEmpresa):
    // a link to a contract of this database counts what that contract's stored normal payroll
    // took, the figures typed on the entry otherwise (an automated entry keeps none of its own).
    Currency GetBaseInssDoMes() const {
        const TDAOField& vinculada = FN("BDBINSSVINC");
        return vinculada.IsNull() ? GetBASEINSSNCOL() : vinculada.AsCurrency();
    }
    Currency GetVALORINSSNCOL() const { return FN("BDVALORINSSNCOL").AsCurrency(); }
    Currency GetBASEIRRFNCOL() const { return FN("BDBASEIRRFNCOL").AsCurrency(); }
    Currency GetVALORIRRFNCOL() const { return FN("BDVALORIRRFNCOL").AsCurrency(); }
    Currency GetBASEINSS13COL() const { return FN("BDBASEINSS13COL").AsCurrency(); }
    Currency GetVALORINSS13COL() const { return FN("BDVALORINSS13COL").AsCurrency(); }
    Currency GetBASEIRRF13COL() const { return FN("BDBASEIRRF13COL").AsCurrency(); }
    Currency GetVALORIRRF13COL() const { return FN("BDVALORIRRF13COL").AsCurrency(); }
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
