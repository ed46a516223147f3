#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the companies (TEMPRESAS) and of their data in force at a competence: the row of
// TEMPRESAS_REF of the latest competence not after it, else the company's earliest row. The
// competence is the manager's (SetCompentencia); 0 takes each company's latest row.
class TEmpresasMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "TEMPRESAS";

    TEmpresasMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TEmpresasMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TEmpresasMGR>(db, owner, cad);
    }

    // A company of that code is registered.
    bool fExisteEmpresa(int codigo);
    // The trade name in force; the company name when it has none; "" for no company.
    std::string getApelidoEmpresa(int codigo);
    // Positions on the company with its data in force (BDNOMEMP, BDAPEEMP, BDREFEMP, BDCODCID,
    // BDSITEMP besides TEMPRESAS' own columns); false when there is no such company.
    bool SelectConsultaSituacao(int codigo);
    // Every company with its data in force, by code: BDCODEMP, BDNOMEMP, BDAPEEMP, BDCNPJEMP
    // (digits only), BDREFEMP.
    void getConsultaEmpresas();

    // The competence of the company's data in force at `competencia`; 0 when it has none.
    int CompetenciaVigente(int codigo, int competencia);
    // How many competences the company has data of.
    int QuantidadeCompetencias(int codigo);
    // The codes of those companies that are registered (every company when none is chosen), in order.
    std::vector<int> Codigos(const std::vector<int64_t>& escolhidas);
    // The code after the highest one registered.
    int ProximoCodigo();
    // The company has employee contracts.
    bool TemColaboradores(int codigo);

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    std::string GetNOMEMP() const { return FN("BDNOMEMP").AsString(); }
    std::string GetAPEEMP() const { return FN("BDAPEEMP").AsString(); }
    std::string GetCNPJEMP() const { return FN("BDCNPJEMP").AsString(); }

private:
    // The competence the data in force are taken at.
    int CompetenciaConsulta() const;
    void SelectEmVigor(const std::string& condicao, const DbParams& params);
};

}  // namespace pm
