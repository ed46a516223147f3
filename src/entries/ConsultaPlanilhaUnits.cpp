#include "entries/ConsultaPlanilhaUnits.h"

#include "entries/TfrConsultaPlanLanc.h"
#include "entries/TfrConsultaPlanLancAdSal.h"
#include "entries/TfrConsultaPlanLancFA.h"

namespace pm {

namespace {

// A consult lists what its worksheet keeps: whoever may use the worksheet may use it.
template <class T>
TPackageUnit Consulta(const char* unidade, const TDescritorConsultaPlanLanc& d) {
    return UnderRight(d.planilha, InGroup("Lançamentos/Planilhas", ClassUnit<T>(unidade, TClassKind::Consult, d.menu)));
}

}  // namespace

std::vector<TPackageUnit> ConsultaPlanilhaUnits() {
    return {Consulta<TfrConsultaPlanLanc>("uConsultaPlanLanc", TDescritorConsultaPlanLanc::Normal()),
            Consulta<TfrConsultaPlanLancFA>("uConsultaPlanLancFA", TDescritorConsultaPlanLanc::FolhaAvulsa()),
            Consulta<TfrConsultaPlanLancAdSal>("uConsultaPlanLancAdSal", TDescritorConsultaPlanLanc::AdiantamentoSalarial())};
}

}  // namespace pm
