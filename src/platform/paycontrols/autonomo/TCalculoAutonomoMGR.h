#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/paycontrols/autonomo/TCalculoAutonomo.h"
#include "platform/paycontrols/autonomo/TLancamentoContabilAutonomo.h"

namespace pm {

class DbContext;
class Transaction;

// The stored calculations of the services (KPXF_BASE_CALC_TERC): one service, and what the
// contributor's earlier services of a month based and withheld.
class TCalculoAutonomoMGR {
public:
    explicit TCalculoAutonomoMGR(DbContext& db) : db_(db) {}

    std::optional<TCalculoAutonomo> Select_Calc(int empresa, int terceiro, int servico) const;
    // Deletes the stored calculation of the service (its verbas and memory are their managers').
    static void ExcluiCalc(Transaction& t, int empresa, int terceiro, int servico);
    // Stores the calculation over the service's stored one; whether there was one (its verbas and
    // memory are then stored too).
    static bool Grava(Transaction& t, const TCalculoAutonomo& calculo);

    // INSS of the services of the contributor in the month of `data`, in any company, before the
    // one given (by date, hour, company and service).
    Currency GetBaseINSSAnterior(int empresa, int terceiro, const TDateTime_VEK& data, const std::string& hora, int servico) const;
    Currency GetValorINSSAnterior(int empresa, int terceiro, const TDateTime_VEK& data, const std::string& hora, int servico) const;

    // IR of the services of the contributor paid by the company in the month of `pagamento`,
    // before the one given (by payment date, date, hour and service).
    struct IrAnterior {
        Currency bruto;      // taxable gross
        Currency inss;       // INSS withheld on them
        Currency ir;         // IRRF withheld on them
        Currency pensao;     // alimony discounted on them
        int servicos = 0;
    };
    IrAnterior GetIrAnterior(int empresa, int terceiro, const TDateTime_VEK& pagamento, const TDateTime_VEK& data,
                             const std::string& hora, int servico) const;
    Currency GetBaseIRAnterior(int empresa, int terceiro, const TDateTime_VEK& pagamento, const TDateTime_VEK& data,
                               const std::string& hora, int servico) const {
        return GetIrAnterior(empresa, terceiro, pagamento, data, hora, servico).bruto;
    }
    Currency GetValorIRAnterior(int empresa, int terceiro, const TDateTime_VEK& pagamento, const TDateTime_VEK& data,
                                const std::string& hora, int servico) const {
        return GetIrAnterior(empresa, terceiro, pagamento, data, hora, servico).ir;
    }

    // What the contributor's earlier services of the month based and withheld, as the bases consult
    // lists them: INSS of the service month (base kind 1) or IR of the payment month (kind 2).
    struct MVAutonomo {
        int tipoBase = 0;
        int competencia = 0;
        Currency base;
        Currency valor;
    };
    static constexpr int kTipoBaseInss = 1;
    static constexpr int kTipoBaseIrrf = 2;
    MVAutonomo Select_Calc_MVINSS(int empresa, int terceiro, const TDateTime_VEK& data, const std::string& hora,
                                  int servico) const;
    MVAutonomo Select_Calc_MVIRRF(int empresa, int terceiro, const TDateTime_VEK& pagamento, const TDateTime_VEK& data,
                                  const std::string& hora, int servico) const;

    // The first calculated service of the contributor in the company whose IR competence is
    // `refIr` (by payment date, then service): nullopt when none.
    std::optional<std::pair<int, TDateTime_VEK>> PrimeiroServicoMesIr(int empresa, int terceiro, int refIr) const;

    // The stored accounting entries of the service (VW_UNION_CONS_CONTABILIZACAO_AU) in the order
    // LancamentosContabeisServico gives them; none when they are dated before the company's
    // payroll is posted (see InicioContabilizacao) or when the payroll does not post the service.
    std::vector<TLancamentoContabilAutonomo> Select_Contabilizacao(int empresa, int terceiro, int servico) const;
    // Whether the payroll posts the service's entries: not a MEI's service of a municipal activity
    // the fiscal bookkeeping posts as a legal entity's invoice (TATVMUNICIPAL.BDCONTABILIZAEFPJMEI).
    bool ContabilizadoPelaFolha(int empresa, int terceiro, int servico) const;
    // The day from which the company's payroll is posted to the accounting; empty: always.
    TDateTime_VEK InicioContabilizacao(int empresa) const;

private:
    std::pair<Currency, Currency> InssAnterior(int empresa, int terceiro, const TDateTime_VEK& data, const std::string& hora,
                                               int servico) const;
    DbContext& db_;
};

}  // namespace pm
