#pragma once
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"
#include "platform/paycontrols/autonomo/TCalculoAutonomoMGR.h"
#include "platform/paycontrols/autonomo/TKPXF_EMP_MV_AUT_CALCMGR.h"

namespace pm {

class DbContext;
class Transaction;
struct DbRows;
struct TLancamentoServico;

// What the contributors' services already based and withheld in their months, as a run of the
// services' engine needs it for each service: the stored calculations (KPXF_BASE_CALC_TERC) of a
// contributor's INSS month and of his IR month at a company, and the memory of the CPF's other
// contracts (KPXF_EMP_MV_AUT_CALC), each read once per month and then kept. The engine's own
// calculations count as soon as they are made (pending: the later services of the same batch see
// them as stored) and stay counted once their transaction commits; a pending one discarded counts
// no more. The sums are the same the per-service reads of the tables give.
class TMemoriaMesAutonomo {
public:
    explicit TMemoriaMesAutonomo(DbContext& db) : db_(db) {}

    // One service's calculation as its tables hold it.
    struct Calculo {
        int empresa = 0, terceiro = 0, servico = 0;
        TDateTime_VEK data, pagamento;
        std::string hora;
        int refInss = 0, refIr = 0;
        Currency baseInss, valorInss, baseIr, valorIr, pensao;
        std::string cpf;  // of the contributor, for the CPF's memory (empty: none kept)
        std::string idDemonstrativo;
    };

    // The INSS base of the contributor's services of the service's month (at every company) that
    // come before it: by date, time, company and code.
    Currency BaseInssAnterior(const TLancamentoServico& s);
    // The IR gross, INSS, IRRF and alimony of his services at the company of the service's
    // payment month that come before it: by payment date, date, time and code.
    TCalculoAutonomoMGR::IrAnterior IrAnterior(const TLancamentoServico& s);
    // What the CPF's other contracts based for INSS in the month (at every company) and for IR at
    // the company.
    Currency InssOutrosContratos(std::string_view cpf, int refInss, int terceiro);
    TKPXF_EMP_MV_AUT_CALCMGR::IrOutrosContratos IrOutrosContratos(std::string_view cpf, int empresa, int terceiro, int refIr);

    // Which calculations are stored, with their eSocial demonstrative, read in `leitura`: those of
    // the service entries of condition `onde` over KPX_BASE_TSERVTERC S, or the one of a key.
    void LeArmazenados(Transaction& leitura, const std::string& onde, const DbParams& params);
    void LeArmazenado(Transaction& leitura, int empresa, int terceiro, int servico);
    bool Armazenado(int empresa, int terceiro, int servico) const { return armazenados_.count({empresa, terceiro, servico}) > 0; }
    std::string IdDemonstrativo(int empresa, int terceiro, int servico) const;

    // Whether a calculation of the contributor's services of the INSS month is stored (committed).
    bool TemCalculoGravado(int terceiro, int refInss);

    // The engine calculated a service: it counts from now on, until discarded.
    void Pendente(Calculo c);
    void Descarta(int empresa, int terceiro, int servico);
    void DescartaPendentes() { pendentes_.clear(); }
    std::vector<Calculo> Pendentes() const;
    // Calculations written in a transaction that commits: they stay counted.
    void Gravados(const std::vector<Calculo>& gravados);
    // Calculations deleted in a transaction that commits.
    void Excluidos(const std::vector<std::tuple<int, int, int>>& chaves);
    // Forgets everything read: the next sums read the tables again.
    void Limpa();

private:
    using Chave = std::tuple<int, int, int>;  // company, contributor, service
    static Chave ChaveDe(const Calculo& c) { return {c.empresa, c.terceiro, c.servico}; }
    // The contributor's (or CPF's) rows of a month, at every company: those of its INSS month
    // and those of its IR month, in one read.
    void LeMes(int terceiro, int mes);
    void LeMesContratos(const std::string& cpf, int mes);
    // Keeps the stored rows of the tables' condition `onde`.
    void LeCalculos(const char* onde, const DbParams& params);
    void LeContratos(const char* onde, const DbParams& params);
    void Armazenados(const DbRows& linhas);
    void Guarda(const Calculo& c);
    void GuardaContrato(const Calculo& c);
    // Every calculation that counts, the stored ones not replaced by a pending one first.
    template <class F> void ParaCadaCalculo(int terceiro, F&& f) const;
    template <class F> void ParaCadaContrato(const std::string& cpf, F&& f) const;

    DbContext& db_;
    // Stored, by contributor, then by company and service.
    std::map<int, std::map<std::pair<int, int>, Calculo>> calculos_;
    // The CPF's memory, by CPF, then by key; and the CPF each key is kept under.
    std::map<std::string, std::map<Chave, Calculo>> contratos_;
    std::map<Chave, std::string> cpfDoContrato_;
    std::map<Chave, Calculo> pendentes_;
    std::map<Chave, std::string> armazenados_;
    std::set<std::pair<int, int>> mesesLidos_;
    std::set<std::pair<std::string, int>> mesesContratosLidos_;
};

}  // namespace pm
