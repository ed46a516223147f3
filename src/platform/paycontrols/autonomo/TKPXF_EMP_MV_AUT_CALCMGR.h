#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;
class Transaction;

// What one service of a contract of a CPF based and withheld (KPXF_EMP_MV_AUT_CALC): the memory
// through which the other contracts of the same person count towards the INSS ceiling of the
// service month and the IR of the payment month.
struct TMV_AUT_CALC {
    std::string cpf;
    int empresa = 0;
    int terceiro = 0;
    int servico = 0;
    int refApuInss = 0;
    int refApuIrrf = 0;
    TDateTime_VEK pagamento;
    Currency baseInss;
    Currency valorInss;
    Currency baseBrutaIr;
    Currency valorIr;
};

class TKPXF_EMP_MV_AUT_CALCMGR {
public:
    explicit TKPXF_EMP_MV_AUT_CALCMGR(DbContext& db) : db_(db) {}

    // INSS the other contracts of the CPF (other contributor codes) based in the competence.
    Currency Select_INSS_MC(const std::string& cpf, int refInss, int terceiro) const;
    // The IR month at the company: gross, INSS and IRRF of the other contracts of the CPF.
    struct IrOutrosContratos {
        Currency bruto;
        Currency inss;
        Currency ir;
    };
    IrOutrosContratos Select_IRRF_MC(const std::string& cpf, int empresa, int terceiro, int refIr) const;
    Currency getBASEBRUTA_MC_IRRF(const std::string& cpf, int empresa, int terceiro, int refIr) const {
        return Select_IRRF_MC(cpf, empresa, terceiro, refIr).bruto;
    }
    Currency getDEDUCOES_MC_IRRF(const std::string& cpf, int empresa, int terceiro, int refIr) const {
        return Select_IRRF_MC(cpf, empresa, terceiro, refIr).inss;
    }

    // What the other contracts of the CPF hold for the bases consult, with the command that read it:
    // the consult tells the INSS selection (over BDREFAPUINSS) from the IRRF one by it.
    struct Selecao {
        std::string comando;
        std::string cpf;
        int competencia = 0;
        Currency baseInss;
        Currency baseBrutaIr;
        Currency valorInss;
        Currency valorIr;
    };
    Selecao Select_INSS_MC_Consulta(const std::string& cpf, int refInss, int terceiro) const;
    Selecao Select_IRRF_MC_Consulta(const std::string& cpf, int empresa, int terceiro, int refIr) const;

    // The service's line; `substitui`: over the one stored (else none is).
    static void Grava(Transaction& t, const TMV_AUT_CALC& linha, bool substitui);
    static void RemoveRegistroMemoria(Transaction& t, int empresa, int terceiro, int servico);

private:
    DbContext& db_;
};

}  // namespace pm
