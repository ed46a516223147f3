/*
 * Checks the user rights kept in the database: which grant answers for a user, a right and a
 * company, and how the user's own row overrides the grants. Tests save users and grants through
 * the rights object and read the effective permissions back, directly or through a screen and its
 * host. The last test also changes a grant by plain SQL, behind the back of the rights object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

class RightsDatabaseTest : public test::DbScreenTest {};

TEST_F(RightsDatabaseTest, GrantsPerScreenAndCompanyWithCompanyZeroForTheOthers) {
    const TPermissoes consulta{TPrivilegio::Consulta};
    const TPermissoes cadastro{TPrivilegio::Inclusao, TPrivilegio::Alteracao, TPrivilegio::Consulta};
    // User 8 exists but receives no grant, which tells "known without rights" apart from the
    // unknown user 9 in the cases below.
    rights.SalvaUsuario({8, "Bruno", false});
    rights.Grant(7, "TfrCadTabInss", 0, consulta);
    rights.Grant(7, "TfrCadTabInss", 2, cadastro);
    rights.Grant(7, "rhLancamentoSituacaoColaborador", 0, TPermissoes{TPrivilegio::Execucao});
    // Stored as an empty grant, not left out: without it company 3 would fall back to company 0
    // and get Consulta.
    rights.Grant(7, "TfrCadTabInss", 3, TPermissoes::Nenhuma());

    struct Caso {
        TUsuario usuario;
        const char* direito;
        int empresa;
        TPermissoes esperado;
    };
    const TUsuario ana{7, "Ana", false};
    const std::vector<Caso> casos = {
        {ana, "TfrCadTabInss", 1, consulta},
        {ana, "TFRCADTABINSS", 2, cadastro},  // names compare without regard to case
        {ana, "TfrCadTabInss", 3, TPermissoes::Nenhuma()},  // a company's own grant, even empty, wins
        {ana, "rhLancamentoSituacaoColaborador", 5, TPermissoes{TPrivilegio::Execucao}},
        {ana, "TfrCadTabIr", 1, TPermissoes::Nenhuma()},
        {{8, "Bruno", false}, "TfrCadTabInss", 1, TPermissoes::Nenhuma()},
        {{9, "Desconhecido", false}, "TfrCadTabInss", 1, TPermissoes::Nenhuma()},
        {{9, "Administrador do host", true}, "TfrCadTabInss", 1, TPermissoes::Todas()},
    };
    // For example, company 1 has no grant of its own and takes Consulta from company 0, while
    // company 2 takes its own three privileges. User 9 has no row, so his two cases differ only by
    // the administrator flag passed in.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario.nome) + " " + c.direito + " empresa " + std::to_string(c.empresa));
        EXPECT_EQ(rights.getPermissoes(c.usuario, c.direito, c.empresa).Bits(), c.esperado.Bits());
    }
}

TEST_F(RightsDatabaseTest, TheAdministratorHoldsAllAndAnInactiveUserNothing) {
    rights.Grant(7, "TfrCadTabInss", 0, TPermissoes{TPrivilegio::Consulta});
    const TUsuario ana{7, "Ana", false};

    rights.SalvaUsuario({7, "Ana", true});
    // The ana passed in says she is no administrator, so the full set can come only from the row
    // just saved.
    EXPECT_EQ(rights.getPermissoes(ana, "TfrQualquer", 1), TPermissoes::Todas()) << "administrator in the database";
    // Stops the test here when no user is found, since the next line dereferences the optional.
    ASSERT_TRUE(rights.Usuario(7).has_value());
    EXPECT_TRUE(rights.Usuario(7)->administrador);

    // The second argument marks the user inactive. Her grant for company 0 is still stored, but it
    // no longer counts.
    rights.SalvaUsuario({7, "Ana", false}, false);
    EXPECT_EQ(rights.getPermissoes(ana, "TfrCadTabInss", 1), TPermissoes::Nenhuma());
    EXPECT_FALSE(rights.Usuario(7).has_value()) << "an inactive user does not log in";

    rights.SalvaUsuario(ana);
    // Nothing was granted again: saving her as active is enough for the earlier grant to hold once
    // more.
    EXPECT_EQ(rights.getPermissoes(ana, "TfrCadTabInss", 1), TPermissoes{TPrivilegio::Consulta});
    // The name differs in case from the one granted, and still removes that grant.
    rights.Revoke(7, "tfrcadtabinss", 0);
    EXPECT_EQ(rights.getPermissoes(ana, "TfrCadTabInss", 1), TPermissoes::Nenhuma());
    EXPECT_THROW(rights.Grant(7, "  ", 0, TPermissoes::Todas()), Error);
}

TEST_F(RightsDatabaseTest, AUserSavedKeepsItsNameWithinTheColumnAndWithoutControlCharacters) {
    // One character above the 60 the name may have.
    EXPECT_THROW(rights.SalvaUsuario({8, std::string(61, 'b'), false}), Error);
    EXPECT_THROW(rights.SalvaUsuario({8, "Bru\nno", false}), Error);
    // Neither refused save may leave a row behind.
    EXPECT_FALSE(rights.Usuario(8).has_value());
    rights.SalvaUsuario({8, " Bruno ", false});
    ASSERT_TRUE(rights.Usuario(8).has_value());
    EXPECT_EQ(rights.Usuario(8)->nome, "Bruno");
}

TEST_F(RightsDatabaseTest, ScreensAskTheHostWhichAsksTheDatabaseOfTheLoginCompany) {
    class TfrTelaTeste : public TfrSimples_VEK {
    public:
        using TfrSimples_VEK::TfrSimples_VEK;
    };
    auto* tela = Create<TfrTelaTeste>(app.get());
    // Granted for company 2 alone, so the answers below depend on which company is asked about.
    rights.Grant(7, "TfrTelaTeste", 2, TPermissoes{TPrivilegio::Exclusao});
    EXPECT_TRUE(TControleUsuario::getPermissoes(*tela, "TfrTelaTeste").Empty()) << "login company 1";
    EXPECT_TRUE(TControleUsuario::getPermissoes(*tela, "TfrTelaTeste", 2).Exclui());
    host.SetEmpresa(2);
    EXPECT_TRUE(TControleUsuario::getPermissoes(*tela, "TfrTelaTeste").Exclui());
    // A grant made on another workstation holds at once.
    test::TestDatabase& banco = db;
    // The update bypasses the rights object, so an answer remembered from the check above would
    // still allow the exclusion.
    banco.Execute("update TUSUARIOS_PERMISSOES set BDEXCLUSAO = 'FALSE' where BDCODUSU = 7");
    EXPECT_FALSE(TControleUsuario::getPermissoes(*tela, "TfrTelaTeste").Exclui());
}

}  // namespace
}  // namespace pm
