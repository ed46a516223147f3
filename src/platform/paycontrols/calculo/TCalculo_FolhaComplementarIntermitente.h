#pragma once
#include <memory>

#include "platform/paycontrols/calculo/TCalculo_FolhaComplementar.h"

namespace pm {

// The complementary payroll of one intermittent call (contract) of a stored competence, paid on a
// date of its own: the call's month calculated again as the intermittent payroll calculates it
// (its hours at the rate in force now, an agreement's raise, the call's entries made since), less
// what the call's intermittent payroll and its complements paid before this one paid, item by item;
// the rest, the vacation, its third and the 13th follow the difference of the pay. Taxed as the
// complement of a normal payroll is, with the intermittent payrolls of every call of the
// competence (INSS, the 13th apart) and of the payment month (IRRF) and their complements besides.
// Stored in KPXF_EMP_TFOLHACOMPINT / KPXF_EMP_TVERBAFCINT, with each verba's detail in
// KPXF_EMP_TVERBAFCINT_DET.
class TCalculo_FolhaComplementarIntermitente : public TCalculo_FolhaComplementar {
public:
    TCalculo_FolhaComplementarIntermitente(DbContext& db, TComponent* owner, std::string_view dataModule,
                                           std::string_view dataSet, std::string_view tabela, int flag1, int flag2);
    static std::unique_ptr<TCalculo_FolhaComplementarIntermitente> Create(DbContext& db, TComponent* owner,
                                                                          std::string_view dataModule, std::string_view dataSet,
                                                                          std::string_view tabela, int flag1, int flag2) {
        return std::make_unique<TCalculo_FolhaComplementarIntermitente>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    // The call complemented and the date its intermittent payroll was paid on (empty: the call's).
    int FFiltroContrato = 0;
    TDateTime_VEK FDataPgtoContrato;
    // The competence in which the agreement's taxes are assessed (YYYYMM), kept with the complement.
    int FRefApurImpostoADC = 0;

    void Execute() override;
    // Every call pays its proportional 13th.
    bool Decimo13NasBases() const override { return true; }

protected:
    void PreparaMes(TEntradaFolhaMes& mes, std::vector<std::string>& erros) override;
    void SomaPago(Transaction& leitura, int empresa, int colaborador, int mesFolhaNormal, std::map<int, Currency>& pago) override;
    void SomaOutrasFolhas(Transaction& leitura, const TEntradaFolhaMes& e, bool somaIr, TOutrasFolhas& outras) override;
    int ContratoDoCalculo() const override { return FFiltroContrato; }
    void Grava(Transaction& transacao) override;
};

}  // namespace pm
