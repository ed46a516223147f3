#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of a company's partners (EMPRESAS_TSOC) read with their row in force at a competence
// (EMPRESAS_TSOC_REF): who signs a receipt or a statement as the company's responsible.
class TSociosMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "EMPRESAS_TSOC";

    TSociosMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TSociosMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TSociosMGR>(db, owner, cad);
    }

    // The partners responsible for the companies at the competence (YYYYMM; 0 = the latest rows):
    // those whose row in force then marks them responsible and who had not left the company
    // before that month. The conditions (over BDCODEMP and BDCODSOC, every value bound) narrow
    // them when not empty. Columns BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC,
    // BDCGCCEISOC, BDCPFRESPLEGALSOC, BDDATAENTSOC, BDDATASAISOC; per company the partner made
    // responsible last comes first.
    void GetSelectTodosSociosResponsaveis(const SqlCommand& empresas, const SqlCommand& socios, int competencia);
    // The code of the company's responsible partner at the competence; 0 when it has none.
    int GetCodigoSocioResponsavel(int empresa, int competencia);
    // One partner of the company with its row in force at the competence (same columns); false
    // when the company has no such partner.
    bool Select_Socio(int empresa, int socio, int competencia);

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    int GetCODSOC() const { return FN("BDCODSOC").AsInteger(); }
    int GetREFSOC() const { return FN("BDREFSOC").AsInteger(); }
    std::string GetNOMSOC() const { return FN("BDNOMSOC").AsString(); }
    std::string GetCGCCEISOC() const { return FN("BDCGCCEISOC").AsString(); }
    std::string GetCPFRESPLEGALSOC() const { return FN("BDCPFRESPLEGALSOC").AsString(); }
    bool GetRESPONSAVELSOC() const { return FN("BDRESPONSAVELSOC").AsString() == "TRUE"; }

private:
    void SelectEmVigor(bool soResponsaveis, const SqlCommand& empresas, const SqlCommand& socios, int competencia);
};

}  // namespace pm
