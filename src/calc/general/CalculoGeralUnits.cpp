/*
 * Builds the list of package units for the general calculation classes, their accruals, consults
 * and reports. Small templates pair a screen class with a descriptor row, which supplies the unit
 * name and caption, and some of them check that the row really names that class. CalculoGeralUnits
 * then appends the units block by block, wrapping some with InGroup to place them under a group
 * and others with UnderRight to tie them to a named right. A mismatch between class and row throws
 * an Error that is not caught here, so the caller gets either the whole list or none of it.
 */
#include "calc/general/CalculoGeralUnits.h"

#include "calc/general/TfrCalculoGeral13Salario.h"
#include "calc/general/TfrCalculoGeralAd13Salario.h"
#include "calc/general/TfrCalculoGeralAdiantamentoSalarial.h"
#include "calc/general/TfrCalculoGeralAutonomo.h"
#include "calc/general/TfrCalculoGeralComp13Salario.h"
#include "calc/general/TfrCalculoGeralFerias.h"
#include "calc/general/TfrCalculoGeralFolhaAvulsa.h"
#include "calc/general/TfrCalculoGeralFolhaComp.h"
#include "calc/general/TfrCalculoGeralFolhaInt.h"
#include "calc/general/TfrCalculoGeralFolhaNormal.h"
#include "calc/general/TfrConsultaArredondamentos.h"
#include "calc/general/TfrConsultaBases13Sal.h"
#include "calc/general/TfrConsultaBasesAd13Salario.h"
#include "calc/general/TfrConsultaBasesAdiantamento.h"
#include "calc/general/TfrConsultaBasesAut.h"
#include "calc/general/TfrConsultaBasesComp13.h"
#include "calc/general/TfrConsultaBasesFerias.h"
#include "calc/general/TfrConsultaBasesFolha.h"
#include "calc/general/TfrConsultaBasesFolhaComp.h"
#include "calc/general/TfrConsultaBasesFolhaCompInt.h"
#include "calc/general/TfrConsultaBasesFolhaInt.h"
#include "calc/general/TfrConsultaEstouros.h"
#include "calc/general/TfrConsultaProvisao13.h"
#include "calc/general/TfrConsultaProvisaoFerias.h"
#include "calc/general/TfrConsultaSituacoesFolha.h"
#include "calc/general/TfrDadosFolhaComplementarGeral.h"
#include "calc/general/TfrLancaSituacaoCalculo.h"
#include "calc/general/TfrProcessoProvisao13Salario.h"
#include "calc/general/TfrProcessoProvisaoFerias.h"
#include "calc/general/TfrProcessoProvisao13Zerado.h"
#include "calc/general/TfrProporc13PBM.h"
#include "calc/general/TfrRelatorioProvisao13.h"
#include "calc/general/TfrRelatorioProvisaoFerias.h"
#include "calc/general/TfrProcessoProvisaoFeriasZerado.h"
#include "platform/core/Error.h"

namespace pm {
namespace {

// The unit of a general screen under the unit name and caption of its kind's row.
template <class T>
TPackageUnit Unidade(int tipoCalculo) {
    // The class and the code are written separately at each call, so the row found by code is
    // checked against the class. For Unidade<TfrCalculoGeral13Salario>(4), row 4 must carry the
    // name of TfrCalculoGeral13Salario in classe. Without the check, a swapped number would
    // register a screen under the unit name and caption of another calculation.
    const TDescritorCalculo& d = DescritorCalculo(tipoCalculo);
    if (ClassNameOf<T>() != d.classe) throw Error(std::string("O cálculo geral ") + d.classe + " não é " + ClassNameOf<T>());
    return ClassUnit<T>(d.unidade, TClassKind::Process, d.titulo);
}

// The same for a kind that shares its calculation-type code with another, by its class.
template <class T>
TPackageUnit UnidadeDaClasse() {
    // The search goes by class name because a shared code cannot tell the kinds apart. The class
    // is itself the key here, so no comparison follows as it does in Unidade.
    const TDescritorCalculo& d = DescritorCalculoClasse(ClassNameOf<T>());
    return ClassUnit<T>(d.unidade, TClassKind::Process, d.titulo);
}

// The unit of an accrual run under its row's unit name and caption.
template <class T>
TPackageUnit UnidadeProvisao(const TDescritorProvisao& d) {
    // The caller picks the descriptor by hand, so the class is compared with it, as in Unidade.
    // Passing the vacation descriptor with the 13th salary class stops here with an Error.
    if (ClassNameOf<T>() != d.classe) throw Error(std::string("A provisão ") + d.classe + " não é " + ClassNameOf<T>());
    return ClassUnit<T>(d.unidade, TClassKind::Process, d.titulo);
}

// The unit of an accrual consult under its row's unit name and caption.
template <class T>
TPackageUnit UnidadeConsultaProvisao(const TDescritorProvisao& d) {
    // An accrual descriptor holds a nested row for its consult, with its own class, unit name and
    // caption. The check and the unit must both use that nested row: taking classe or titulo from
    // the outer one would describe the run instead of the consult. The unit is registered as a
    // Consult, not as a Process.
    const TDescritorConsultaProvisao& c = d.consultaProvisao;
    if (ClassNameOf<T>() != c.classe) throw Error(std::string("A consulta ") + c.classe + " não é " + ClassNameOf<T>());
    return ClassUnit<T>(c.unidade, TClassKind::Consult, c.titulo);
}

}  // namespace

// Every class of the general calculations built so far; a new kind adds its row and its unit here.
std::vector<TPackageUnit> CalculoGeralUnits() {
    // Each number is the calculation-type code of the row its class must match, and the order of
    // the entries is the order in the list, not that of the codes: 13th salary, code 4, stands
    // before the salary advance, code 2. To add a kind here, its descriptor row must exist first,
    // or the lookup has nothing to compare the class with.
    std::vector<TPackageUnit> unidades =
        InGroup("Cálculos", {Unidade<TfrCalculoGeralFolhaNormal>(1), Unidade<TfrCalculoGeral13Salario>(4),
                             Unidade<TfrCalculoGeralAdiantamentoSalarial>(2), Unidade<TfrCalculoGeralAd13Salario>(3),
                             Unidade<TfrCalculoGeralComp13Salario>(5), Unidade<TfrCalculoGeralFerias>(6)});
    // This row comes from a function of its own, not from a search by code or class, so the unit
    // is built directly with ClassUnit and no check ties the row to the class.
    const TDescritorCalculo& autonomo = DescritorCalculoAutonomo();
    // These kinds belong to the same group as the ones above, but the first three are found by
    // class and the last by its own descriptor. The loop variable is a non-const reference so that
    // each unit can be moved out of the temporary list; a const one would make std::move copy.
    for (TPackageUnit& u : InGroup("Cálculos", std::vector<TPackageUnit>{UnidadeDaClasse<TfrCalculoGeralFolhaInt>(),
                                                                         UnidadeDaClasse<TfrCalculoGeralFolhaAvulsa>(),
                                                                         UnidadeDaClasse<TfrCalculoGeralFolhaComp>(),
                                                                         ClassUnit<TfrCalculoGeralAutonomo>(
                                                                             autonomo.unidade, TClassKind::Process,
                                                                             autonomo.titulo)}))
        unidades.push_back(std::move(u));
    // The runs take the same group as the calculations. Each descriptor used here is used again
    // below for the consult of the same accrual, so a change in one row can affect both units.
    for (TPackageUnit& u : InGroup("Cálculos", {UnidadeProvisao<TfrProcessoProvisao13Salario>(DescritorProvisao13()),
                                                 UnidadeProvisao<TfrProcessoProvisaoFerias>(DescritorProvisaoFerias())}))
        unidades.push_back(std::move(u));
    // Same descriptors as the two runs, but these units read the nested consult row. They are
    // added without InGroup, so they do not get the group given to the runs.
    unidades.push_back(UnidadeConsultaProvisao<TfrConsultaProvisao13>(DescritorProvisao13()));
    unidades.push_back(UnidadeConsultaProvisao<TfrConsultaProvisaoFerias>(DescritorProvisaoFerias()));
    // Reports have descriptors of another form, with the text in caption instead of titulo.
    // Nothing here compares the class with the row, so the two must be kept paired by hand.
    unidades.push_back(ClassUnit<TfrRelatorioProvisao13>(DescritorRelatorioProvisao13().unidade, TClassKind::Report,
                                                         DescritorRelatorioProvisao13().caption));
    // The vacation report must take both its unit name and its caption from the vacation
    // descriptor; mixing in the 13th salary one would compile without complaint.
    unidades.push_back(ClassUnit<TfrRelatorioProvisaoFerias>(DescritorRelatorioProvisaoFerias().unidade, TClassKind::Report,
                                                             DescritorRelatorioProvisaoFerias().caption));
    // No descriptor is involved here: unit name and caption are literals, so this line is the
    // place to change them.
    unidades.push_back(ClassUnit<TfrProporc13PBM>("uProporc13PBM", TClassKind::Process,
                                                  "Proporcionalidade 13º salário para ^PBM"));
    // The zeroed accruals are released by their run (a right of their own, asked there).
    unidades.push_back(UnderRight("TfrProcessoProvisao13Salario",
                                  ClassUnit<TfrProcessoProvisao13Zerado>("uProcessoProvisao13Zerado", TClassKind::Process,
                                                                         DescritorProvisao13Zerada().titulo)));
    // The right named is that of the ordinary vacation run, just as the unit above names the
    // ordinary 13th salary run. The strings are plain class names that the compiler does not
    // check, so renaming a run class means changing them too.
    unidades.push_back(UnderRight("TfrProcessoProvisaoFerias",
                                  ClassUnit<TfrProcessoProvisaoFeriasZerado>("uProcessoProvisaoFeriasZerado",
                                                                             TClassKind::Process,
                                                                             DescritorProvisaoFeriasZerada().titulo)));
    // the bases consults of the calculation screens, one for each kind of payroll
    for (TPackageUnit& u : std::vector<TPackageUnit>{
             ClassUnit<TfrConsultaBasesFolha>("uConsultaBasesFolha", TClassKind::Consult, "Consulta de bases da folha normal"),
             ClassUnit<TfrConsultaBasesFolhaComp>("uConsultaBasesFolhaComp", TClassKind::Consult,
                                                  "Consulta de bases da folha complementar"),
             ClassUnit<TfrConsultaBasesFolhaInt>("uConsultaBasesFolhaInt", TClassKind::Consult,
                                                 "Consulta de bases da folha intermitente"),
             ClassUnit<TfrConsultaBasesFolhaCompInt>("uConsultaBasesFolhaCompInt", TClassKind::Consult,
                                                     "Consulta de bases da folha complementar intermitente"),
             ClassUnit<TfrConsultaBases13Sal>("uConsultaBases13Sal", TClassKind::Consult, "Consulta de bases do 13º salário"),
             ClassUnit<TfrConsultaBasesComp13>("uConsultaBasesComp13", TClassKind::Consult,
                                               "Consulta de bases do complemento de 13º salário"),
             ClassUnit<TfrConsultaBasesFerias>("uConsultaBasesFerias", TClassKind::Consult, "Consulta de bases de férias"),
             ClassUnit<TfrConsultaBasesAdiantamento>("uConsultaBasesAdiantamento", TClassKind::Consult,
                                                     "Consulta de bases do adiantamento salarial"),
             ClassUnit<TfrConsultaBasesAut>("uConsultabasesAut", TClassKind::Consult, "Consulta de bases de autônomos"),
             ClassUnit<TfrConsultaBasesAd13Salario>("uConsultaBasesAd13Salario", TClassKind::Consult,
                                                    "Consulta de bases do adiantamento de 13º salário"),
         })
        unidades.push_back(std::move(u));
    // Like the bases consults above, this one takes its texts from literals and is added with
    // neither group nor right.
    unidades.push_back(ClassUnit<TfrConsultaArredondamentos>("uConsultaArredondamentos", TClassKind::Consult,
                                                             "Consulta de arredondamentos"));
    // Also added plainly, so a right or a group for this consult would have to be wrapped around
    // ClassUnit here.
    unidades.push_back(
        ClassUnit<TfrConsultaEstouros>("uConsultaEstouros", TClassKind::Consult, "Consulta de estouros proventos"));
    // The right comes from a constant of the class itself, so the class and its registration
    // cannot drift apart. The kind is Screen, as this is neither a calculation run nor a consult.
    unidades.push_back(UnderRight(TfrLancaSituacaoCalculo::kDireito,
                                  ClassUnit<TfrLancaSituacaoCalculo>("uLancaSituacaoCalculo", TClassKind::Screen, "Afastamento")));
    // The right is named after a different class from the one registered, so access to this
    // consult follows that name and not TfrConsultaSituacoesFolha.
    unidades.push_back(UnderRight("TfrLancamentoSituacaoColaborador",
                                  ClassUnit<TfrConsultaSituacoesFolha>("uConsultaSituacoesFolha", TClassKind::Consult,
                                                                       "Consulta de situações (afastamentos)")));
    // the RRA data of a general complementary run are given under its right; the list tells it
    // apart from the individual screen's dialog of the same caption
    unidades.push_back(UnderRight("TfrCalculoGeralFolhaComp",
                                  ClassUnit<TfrDadosFolhaComplementarGeral>("uDadosFolhaComplementarGeral", TClassKind::Screen,
                                                                            "Informações adicionais da folha complementar geral")));
    // Nothing above removes duplicates or sorts, so the caller receives the units exactly in the
    // order they were appended.
    return unidades;
}

}  // namespace pm
