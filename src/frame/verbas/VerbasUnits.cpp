#include "frame/verbas/VerbasUnits.h"

#include "frame/verbas/TDescritorVerbas.h"
#include "frame/verbas/TfrConsultaLancVerbasEntidade.h"
#include "frame/verbas/TfrConsultaVerbas.h"
#include "frame/verbas/TfrCopiaVerbasSim.h"
#include "frame/verbas/TfrLancVerbasEntidade.h"
#include "frame/verbas/TfrProcessoLancaVerbasSimEmp.h"
#include "platform/core/Texts.h"

namespace pm {

namespace {

// "TfrLancaVerbasSimCol" is the class of the unit "uLancaVerbasSimCol".
std::string Unidade(const std::string& classe) { return "u" + classe.substr(3); }

template <class T>
TPackageUnit UnidadeDoMembro(const std::string& classe, TClassKind tipo, const std::string& titulo,
                             const TDescritorVerbas& d) {
    return TPackageUnit{
        Unidade(classe),
        TRegisteredClass{
            classe, tipo, titulo, [&d](TComponent* owner) { return TOwnedPtr<TComponent>(new T(owner, d)); }, {}, {}}};
}

std::string Grupo(const TDescritorVerbas& d) {
    if (d.sequencia) return "Verbas/Autônomos";
    return d.Sim() ? "Verbas/Verbas sim" : "Verbas/Verbas não";
}

}  // namespace

std::vector<TPackageUnit> VerbasUnits() {
    std::vector<TPackageUnit> units;
    for (const TDescritorVerbas& d : DescritoresVerbas()) {
        units.push_back(
            InGroup(Grupo(d), UnidadeDoMembro<TfrLancVerbasEntidade>(d.tela, TClassKind::Screen, d.menu, d)));
        // A consult lists what its register keeps: whoever may use the register may use it.
        units.push_back(UnderRight(d.tela, InGroup(Grupo(d), UnidadeDoMembro<TfrConsultaLancVerbasEntidade>(
                                                             d.consulta, TClassKind::Consult,
                                                             "Consulta de " + ToLower(d.menu.substr(0, 1)) + d.menu.substr(1), d))));
    }
    units.push_back(InGroup("Verbas", ClassUnit<TfrConsultaVerbas>("uConsultaVerbas", TClassKind::Consult, "Consulta de verbas")));
    units.push_back(InGroup("Verbas/Verbas sim",
                            ClassUnit<TfrProcessoLancaVerbasSimEmp>("uProcessoLancaVerbasSimEmp", TClassKind::Process,
                                                                    "Lançamento de verbas sim para várias empresas")));
    for (const TDescritorCopiaVerbas& c : TfrCopiaVerbasSim::Copias()) {
        units.push_back(
            InGroup("Verbas/Verbas sim/Cópias",
                    TPackageUnit{Unidade(c.classe), TRegisteredClass{c.classe,
                                                                     TClassKind::Screen,
                                                                     c.menu,
                                                                     [&c](TComponent* owner) {
                                                                         return TOwnedPtr<TComponent>(
                                                                             new TfrCopiaVerbasSim(owner, c));
                                                                     },
                                                                     {},
                                                                     {}}}));
    }
    return units;
}

}  // namespace pm
