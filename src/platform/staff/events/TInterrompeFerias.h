#pragma once

namespace pm {

class TDateTime_VEK;
class Transaction;

// The interruption of a vacation's enjoyment by a situation that starts inside it
// (KPX_EMP_TFERIAS_INTERRUPCAO): the vacation and the enjoyment days left from the situation's start.
class TInterrompeFerias {
public:
    // Records the interruption of each stored vacation of the employee whose enjoyment holds the
    // situation's start; an earlier record of the same situation is replaced.
    static void Interrompe(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& iniSefip);
    // The interruptions the situation started on `iniSefip` caused, removed.
    static void DeletaSituacao(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& iniSefip);
};

}  // namespace pm
