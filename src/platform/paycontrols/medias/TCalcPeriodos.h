#pragma once
#include <vector>

#include "platform/paycontrols/medias/TPeriodo.h"

namespace pm {

// A situation whose averages are asked for: its code, description, group and start.
struct TSituacaoMedias {
    int codigo = 0;
    std::string descricao;
    TGrupoSituacao grupo = TGrupoSituacao::gpsOutras;
    TDateTime_VEK inicio;
};

// The averaging periods of an employee, in the builder's order.
class TCalcPeriodos {
public:
    std::vector<TSituacaoMedias> ListaSit;

    int Count() const { return static_cast<int>(periodos_.size()); }
    const TPeriodo& Items(int i) const { return periodos_.at(static_cast<size_t>(i)); }
    // The first period of the kind; null when none was asked or it had no months.
    const TPeriodo* DoTipo(TTipoCalculoPeriodo tipo) const;
    void Clear() { periodos_.clear(); }
    void Add(TPeriodo p) { periodos_.push_back(std::move(p)); }
    auto begin() const { return periodos_.begin(); }
    auto end() const { return periodos_.end(); }

private:
    std::vector<TPeriodo> periodos_;
};

}  // namespace pm
