#include "frame/verbas/VerbasUnits.h"

#include "frame/verbas/TDescritorVerbas.h"
#include "frame/verbas/TfrCadOrdemVerbas.h"
#include "frame/verbas/TfrCadVerbas13Ferias.h"
#include "frame/verbas/TfrConfiguracaoVerbasReembolso.h"
#include "frame/verbas/TfrConsVerbas13Ferias.h"
#include "frame/verbas/TfrConsultaLancVerbasEntidade.h"
#include "frame/verbas/TfrConsultaValoresReembolsoPlanoSaude.h"
#include "frame/verbas/TfrConsultaVerbasReembolso.h"
#include "frame/verbas/TfrRelatorioVerbasAssociadas.h"
#include "frame/verbas/TfrConsultaVerbas.h"
#include "frame/verbas/TfrCopiaVerbasSim.h"
#include "frame/verbas/TfrLancVerbasEntidade.h"
#include "frame/verbas/TfrProcessoLancaVerbasSimEmp.h"
#include "frame/verbas/esocial/TfrCadRubricaseSocialDomestica.h"
#include "frame/verbas/esocial/TfrCadVerbasNegativasESocial.h"
#include "frame/verbas/esocial/TfrCadVerbasRubricaseSocial.h"
#include "frame/verbas/esocial/TfrCadVerbasRubricaseSocialDomestica.h"
#include "frame/verbas/esocial/TfrConsRubricaseSocialDomestica.h"
#include "frame/verbas/espelhos/TfrCadVEspMembro.h"
#include "frame/verbas/nao/TfrCadVerbasNaoMembro.h"
#include "platform/core/Texts.h"

#include <utility>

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

// A screen of a member family (T<N>) under the member's class name.
template <class T>
TPackageUnit UnidadeDeMembro(const char* classe, const char* menu) {
    return TPackageUnit{
        Unidade(classe),
        TRegisteredClass{
            classe, TClassKind::Screen, menu, [](TComponent* owner) { return TOwnedPtr<TComponent>(new T(owner)); }, {}, {}}};
}

template <size_t... N>
std::vector<TPackageUnit> UnidadesVerbasNao(std::index_sequence<N...>) {
    return {UnidadeDeMembro<TfrCadVerbasNaoMembro<N>>(kMembrosVN[N].classe, kMembrosVN[N].menu)...};
}

template <size_t... N>
std::vector<TPackageUnit> UnidadesEspelhos(std::index_sequence<N...>) {
    return {UnidadeDeMembro<TfrCadVEspMembro<N>>(kMembrosVEsp[N].classe, kMembrosVEsp[N].menu)...};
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
    for (TPackageUnit& unit : InGroup(
             "Verbas",
             std::vector<TPackageUnit>{
                 ClassUnit<TfrCadOrdemVerbas>("uCadOrdemVerbas", TClassKind::Screen, "Ordenação das verbas na folha"),
                 ClassUnit<TfrRelatorioVerbasAssociadas>("uRelatorioVerbasAssociadas", TClassKind::Report,
                                                         "Relação de verbas associadas"),
                 ClassUnit<TfrCadVerbas13Ferias>("uCadVerbas13Ferias", TClassKind::Screen,
                                                 "Configuração das verbas de 1/3 de férias"),
                 UnderRightOf<TfrCadVerbas13Ferias>(ClassUnit<TfrConsVerbas13Ferias>(
                     "uConsVerbas13Ferias", TClassKind::Consult, "Consulta configuração das verbas de 1/3 de férias")),
                 ClassUnit<TfrConfiguracaoVerbasReembolso>("uConfiguracaoVerbasReembolso", TClassKind::Screen,
                                                           "Configuração de verbas para reembolso"),
                 UnderRightOf<TfrConfiguracaoVerbasReembolso>(ClassUnit<TfrConsultaVerbasReembolso>(
                     "uConsultaVerbasReembolso", TClassKind::Consult, "Consulta configuração de verbas para reembolso")),
                 ClassUnit<TfrConsultaValoresReembolsoPlanoSaude>("uConsultaValoresReembolsoPlanoSaude",
                                                                  TClassKind::Consult,
                                                                  "Consulta de valores de reembolso de plano de saúde"),
             }))
        units.push_back(std::move(unit));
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
    for (auto& unit : InGroup("Verbas/Verbas não", UnidadesVerbasNao(std::make_index_sequence<kMembrosVN.size()>())))
        units.push_back(std::move(unit));
    for (auto& unit : InGroup("Verbas/Verbas sim/Espelhos", UnidadesEspelhos(std::make_index_sequence<kMembrosVEsp.size()>())))
        units.push_back(std::move(unit));
    for (auto& unit : InGroup(
             "Verbas/eSocial",
             std::vector<TPackageUnit>{
                 ClassUnit<TfrCadVerbasRubricaseSocial>("uCadVerbasRubricaseSocial", TClassKind::Screen,
                                                        "Configuração de verbas para rubrica do ^eSocial"),
                 ClassUnit<TfrCadRubricaseSocialDomestica>("uCadRubricaseSocialDomestica", TClassKind::Screen,
                                                           "Configuração de naturezas de rubricas ^eSocial - ^Domésticos"),
                 UnderRightOf<TfrCadRubricaseSocialDomestica>(ClassUnit<TfrConsRubricaseSocialDomestica>(
                     "uConsRubricaseSocialDomestica", TClassKind::Consult, "Consulta de rubricas do ^eSocial - ^Domésticos")),
                 ClassUnit<TfrCadVerbasRubricaseSocialDomestica>(
                     "uCadVerbasRubricaseSocialDomestica", TClassKind::Screen,
                     "Configuração de verbas para rubrica do ^eSocial - ^Domésticos"),
                 ClassUnit<TfrCadVerbasNegativasESocial>("uCadVerbasNegativasESocial", TClassKind::Screen,
                                                         "Configuração de verbas negativas para o ^eSocial"),
             }))
        units.push_back(std::move(unit));
    return units;
}

}  // namespace pm
