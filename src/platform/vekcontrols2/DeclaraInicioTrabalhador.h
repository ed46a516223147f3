#pragma once

namespace pm {

class DbContext;
class IListaProblemas;
class TComponent;
class TDateTime_VEK;
class Transaction;

// A worker away (on vacation, on leave) from `inicio` to `fim` when the employer's non-periodic
// events began was declared with that absence: once it is removed, his start (S-2200 with a bond,
// S-2300 without) is declared again from his record, in `t`. Nothing for a worker who was not away then.
void DeclaraInicioTrabalhador(Transaction& t, DbContext& db, TComponent* owner, IListaProblemas& problemas, int empresa,
                              int colaborador, const TDateTime_VEK& inicio, const TDateTime_VEK& fim);

}  // namespace pm
