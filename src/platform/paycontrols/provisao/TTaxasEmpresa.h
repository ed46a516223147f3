#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/provisao/EncargosProvisao.h"

namespace pm {

class Transaction;

// The company's charge rates at a competence, as its GPS register and the FPAS table hold them.
// What the guides and the accruals need and is not there is named in Faltas(), never taken as zero.
class TTaxasEmpresa {
public:
    static TTaxasEmpresa Le(Transaction& t, int empresa, int referencia /*YYYYMM*/);

    bool Completa() const { return faltas_.empty(); }  // nothing the guides need is missing
    // One sentence per missing datum, naming the company and the competence.
    const std::vector<std::string>& Faltas() const { return faltas_; }
    // Employer INSS 20 %, RAT x FAP, the other entities and PIS on the payroll, as the company's
    // regime charges them; throws pm::Error (the Faltas joined) when !Completa().
    TTaxasEncargos Encargos() const;

    std::optional<Currency> AliquotaRat() const { return rat_; }  // RAT of the CNAE: 1, 2 or 3 (%)
    std::optional<Currency> Fap() const { return fap_; }          // 0,5000 .. 2,0000
    std::optional<int> Fpas() const { return fpas_; }             // e.g. 507
    std::string CodigoTerceiros() const { return codigoTerceiros_; }          // 4 digits, e.g. "0079"
    std::optional<Currency> AliquotaTerceiros() const { return terceiros_; }  // e.g. 5,8 for 507/0079
    bool PisFolha() const { return pisFolha_; }
    // Simples Nacional (tax classification 01..03): no third parties (LC 123/2006, art. 13, § 3),
    // and RAT/employer share only for Anexo IV (art. 18, § 5-C).
    bool Simples() const { return classificacao_ >= 1 && classificacao_ <= 3; }
    // Simples with the employer's INSS in the DAS (classification 01): the GPS carries the
    // employees' share only.
    bool SimplesSubstituida() const { return classificacao_ == 1; }
    bool Domestico() const { return domestico_; }  // domestic employer: its charges go by the DAE
    // A domestic employer (eSocial group 0) pays none of the company's charges by the GPS.
    static bool EmpregadorDomestico(Transaction& t, int empresa);

private:
    void Falta(std::string oque, const char* onde = "Cadastro de empresas");
    bool PagaPatronal() const { return !domestico_ && !SimplesSubstituida(); }
    bool PagaTerceiros() const { return !domestico_ && !Simples(); }

    int empresa_ = 0;
    int referencia_ = 0;
    int classificacao_ = 0;
    bool domestico_ = false;
    std::optional<Currency> rat_, fap_, terceiros_;
    std::optional<int> fpas_;
    std::string codigoTerceiros_;
    bool pisFolha_ = false;
    std::vector<std::string> faltas_;
};

}  // namespace pm
