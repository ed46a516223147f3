#pragma once
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/decimo/TEntrada13Salario.h"
#include "platform/paycontrols/medias/TMedias.h"

namespace pm {

class DbContext;
class TRHCOLAB_CONTR;
class Transaction;

// Reads what the 13th salary of a competence is calculated from in the stored year: the variable
// pay of the stored payrolls up to `ultimaVariavel` (0: the month before the competence), the
// leaves that earn no twelfths, the unjustified absences, the year's 13th advances and those paid
// with the vacation, and the other links' 13th INSS base. A company read whole (CarregaEmpresa)
// has its year read in one transaction, a few queries for all its employees; only the last company
// read is kept. Any other employee is read on his own.
class TLeitorEntrada13 {
public:
    TLeitorEntrada13(DbContext& db, int referencia, int ultimaVariavel = 0);

    int Referencia() const { return referencia_; }
    void CarregaEmpresa(int empresa);
    TEntrada13Salario Le(const TRHCOLAB_CONTR& contrato, const TDateTime_VEK& fimContrato);
    // False when the employee of the company read has no 13th of the year stored (KPXF_EMP_T13SAL),
    // read once for the company; true otherwise (another company: not known). For runs that store
    // no 13th themselves.
    bool Pode13Gravado(int empresa, int colaborador);

private:
    // The year of one employee as stored.
    struct TAnoColaborador {
        TEntradaMedias medias;  // the marked variable pay of the months before
        std::vector<TPeriodoSem13> afastamentos;
        std::vector<TDateTime_VEK> faltas;
        Currency adiantamento;
        Currency adiantamentoFerias;
        Currency baseInssOutrosVinculos;
    };
    using TAnos = std::map<int, TAnoColaborador>;
    // The company's employees, or only `colaborador` when not 0.
    TAnos LeAnos(Transaction& leitura, int empresa, int colaborador) const;
    // The 13th's averaging period of the employee's months, as the averages builder pays it.
    const TPeriodo* Media(TEntradaMedias entrada, const TRHCOLAB_CONTR& contrato);

    DbContext& db_;
    int referencia_;
    int ultimaVariavel_;
    std::optional<int> empresa_;
    TAnos anos_;
    std::optional<std::set<int>> com13Gravado_;  // of `empresa_`
    TMedias medias_;
};

}  // namespace pm
