#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the automatic control of a person's multiple employment links (KPXF_MVAUT): a row
// per CPF (masked, "999.999.999-99") and code within it holds from BDREFINI to BDREFFIM (0:
// open-ended) and is marked modified when a link changed after it was automated, so that the
// calculations ask for it to be organised again.
class TKPXF_MVAUTMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_MVAUT";
    static constexpr const char* kCpfVazio = "   .   .   -  ";

    TKPXF_MVAUTMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_MVAUTMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPXF_MVAUTMGR>(db, owner, cad);
    }

    // The CPF as this table keeps it: 11 digits, masked or not, take the mask; empty gives the
    // empty mask; anything else stays as typed.
    static std::string CpfMascarado(std::string_view cpf);
    // The same in SQL, of the column or expression `coluna`.
    static std::string CpfMascaradoSql(const std::string& coluna);

    // The automations of the CPF whose period overlaps the range (a final of 0: open-ended), by
    // initial competence.
    bool Select_CPF(const std::string& cpf, int refIni, int refFim);
    // The consult's rows: of the CPF, or all when it is empty.
    void Select_Consulta(const std::string& cpf);
    // The automations in force at the competence.
    void Select_Ref(int referencia);
    // The automation of the contract's CPF that holds over any part of the range, the latest first.
    bool Select_ColCon(int codEmp, int codCol, int refIni, int refFim);
    // The same for the self-employed contributor's CPF, the ones marked changed first.
    bool Select_Terc(int codTer, int refIni, int refFim);
    // The automations of the company's employees in force at the competence, by employee; each
    // row carries the employee's BDCODCOL.
    void Select_Empresa(int codEmp, int referencia);
    // The code a new automation of the CPF takes.
    int ProximoCodigo(const std::string& cpf) const;

    int GetCODMVAUT() const { return FN("BDCODMVAUT").IsNull() ? 0 : FN("BDCODMVAUT").AsInteger(); }
    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    std::string GetCPF() const { return FN("BDCPF").IsNull() ? std::string() : FN("BDCPF").AsString(); }
    int GetREFINI() const { return FN("BDREFINI").AsInteger(); }
    // 0 when open-ended.
    int GetREFFIM() const { return FN("BDREFFIM").IsNull() ? 0 : FN("BDREFFIM").AsInteger(); }
    bool GetMODIFICADO_Bool() const { return !FN("BDMODIFICADO").IsNull() && FN("BDMODIFICADO").AsFlag(); }
    void SetREFFIM(int referencia) { FN("BDREFFIM").SetAsInteger(referencia); }
    void SetMODIFICADO_Bool(bool modificado) { FN("BDMODIFICADO").SetAsFlag(modificado); }

private:
    std::string CpfDoContrato(int codEmp, int codCol) const;
};

}  // namespace pm
