#pragma once
#include "platform/ui/TObject.h"

namespace pm {

class TDAOFactory;

// A manager handed to another screen in an object list (a manager is no TObject): the rows it
// holds are the caller's, which the called screen reads or adds to.
class TDataSetRef : public TObject {
public:
    explicit TDataSetRef(TDAOFactory& dao) : dao_(&dao) {}
    TDAOFactory& DataSet() const { return *dao_; }

private:
    TDAOFactory* dao_;
};

}  // namespace pm
