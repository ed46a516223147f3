#pragma once
#include <string>

namespace pm {

// Where the data and engine layers tell what a person must mend (a record the eSocial refuses, a
// table that lacks a row): a screen's inconsistency list, or any list of problems of a run.
class IListaProblemas {
public:
    virtual ~IListaProblemas() = default;
    virtual void Problema(std::string texto) = 0;
};

}  // namespace pm
