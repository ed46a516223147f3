#include "calc/general/CalculoGeralUnits.h"

#include "calc/general/TfrCalculoGeral13Salario.h"
#include "calc/general/TfrCalculoGeralAd13Salario.h"
#include "calc/general/TfrCalculoGeralAdiantamentoSalarial.h"
#include "calc/general/TfrCalculoGeralAutonomo.h"
#include "calc/general/TfrCalculoGeralComp13Salario.h"
#include "calc/general/TfrCalculoGeralFerias.h"
#include "calc/general/TfrCalculoGeralFolhaNormal.h"
#include "calc/general/TfrConsultaArredondamentos.h"
#include "calc/general/TfrConsultaBasesFolha.h"
#include "calc/general/TfrConsultaEstouros.h"
#include "calc/general/TfrConsultaProvisao13.h"
#include "calc/general/TfrConsultaProvisaoFerias.h"
#include "calc/general/TfrConsultaSituacoesFolha.h"
#include "calc/general/TfrLancaSituacaoCalculo.h"
#include "calc/general/TfrProcessoProvisao13Salario.h"
#include "calc/general/TfrProcessoProvisaoFerias.h"
#include "platform/core/Error.h"

namespace pm {
namespace {

// The unit of a general screen under the unit name and caption of its kind's row.
template <class T>
TPackageUnit Unidade(int tipoCalculo) {
    const TDescritorCalculo& d = DescritorCalculo(tipoCalculo);
    if (ClassNameOf<T>() != d.classe) throw Error(std::string("O cálculo geral ") + d.classe + " não é " + ClassNameOf<T>());
    return ClassUnit<T>(d.unidade, TClassKind::Process, d.titulo);
}

// The unit of an accrual run under its row's unit name and caption.
template <class T>
TPackageUnit UnidadeProvisao(const TDescritorProvisao& d) {
    if (ClassNameOf<T>() != d.classe) throw Error(std::string("A provisão ") + d.classe + " não é " + ClassNameOf<T>());
    return ClassUnit<T>(d.unidade, TClassKind::Process, d.titulo);
}

// The unit of an accrual consult under its row's unit name and caption.
template <class T>
TPackageUnit UnidadeConsultaProvisao(const TDescritorProvisao& d) {
    const TDescritorConsultaProvisao& c = d.consultaProvisao;
    if (ClassNameOf<T>() != c.classe) throw Error(std::string("A consulta ") + c.classe + " não é " + ClassNameOf<T>());
    return ClassUnit<T>(c.unidade, TClassKind::Consult, c.titulo);
}

}  // namespace

// Every class of the general calculations built so far; a new kind adds its row and its unit here.
std::vector<TPackageUnit> CalculoGeralUnits() {
    std::vector<TPackageUnit> unidades =
        InGroup("Cálculos", {Unidade<TfrCalculoGeralFolhaNormal>(1), Unidade<TfrCalculoGeral13Salario>(4),
                             Unidade<TfrCalculoGeralAdiantamentoSalarial>(2), Unidade<TfrCalculoGeralAd13Salario>(3),
                             Unidade<TfrCalculoGeralComp13Salario>(5), Unidade<TfrCalculoGeralFerias>(6)});
    const TDescritorCalculo& autonomo = DescritorCalculoAutonomo();
    for (TPackageUnit& u : InGroup("Cálculos", std::vector<TPackageUnit>{ClassUnit<TfrCalculoGeralAutonomo>(
                                                    autonomo.unidade, TClassKind::Process, autonomo.titulo)}))
        unidades.push_back(std::move(u));
    for (TPackageUnit& u : InGroup("Cálculos", {UnidadeProvisao<TfrProcessoProvisao13Salario>(DescritorProvisao13()),
                                                 UnidadeProvisao<TfrProcessoProvisaoFerias>(DescritorProvisaoFerias())}))
        unidades.push_back(std::move(u));
    unidades.push_back(UnidadeConsultaProvisao<TfrConsultaProvisao13>(DescritorProvisao13()));
    unidades.push_back(UnidadeConsultaProvisao<TfrConsultaProvisaoFerias>(DescritorProvisaoFerias()));
    unidades.push_back(ClassUnit<TfrConsultaBasesFolha>("uConsultaBasesFolha", TClassKind::Consult, "Consulta de bases da folha normal"));
    unidades.push_back(ClassUnit<TfrConsultaArredondamentos>("uConsultaArredondamentos", TClassKind::Consult,
                                                             "Consulta de arredondamentos"));
    unidades.push_back(
        ClassUnit<TfrConsultaEstouros>("uConsultaEstouros", TClassKind::Consult, "Consulta de estouros proventos"));
    unidades.push_back(UnderRight(TfrLancaSituacaoCalculo::kDireito,
                                  ClassUnit<TfrLancaSituacaoCalculo>("uLancaSituacaoCalculo", TClassKind::Screen, "Afastamento")));
    unidades.push_back(UnderRight("TfrLancamentoSituacaoColaborador",
                                  ClassUnit<TfrConsultaSituacoesFolha>("uConsultaSituacoesFolha", TClassKind::Consult,
                                                                       "Consulta de situações (afastamentos)")));
    return unidades;
}

}  // namespace pm
