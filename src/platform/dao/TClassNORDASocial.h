#pragma once

namespace pm {

class Transaction;

// A record of the web HR portal exchange that goes with a manager's write (SetClassNORDASocial):
// what the portal sends next about the row, written in the transaction of the row's save or
// deletion, so that the portal hears of a change exactly when it happened.
class TClassNORDASocial {
public:
    virtual ~TClassNORDASocial() = default;
    // The row as the transaction holds it now (after its write).
    virtual void GravaTabelaNORDASocial(Transaction& t) const = 0;
    // The row's deletion.
    virtual void ExcluiTabelaNORDASocial(Transaction& t) const = 0;
};

}  // namespace pm
