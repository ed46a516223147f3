/*
 * Checks how passwords are hashed and verified, how users are added with a password, and how a
 * login is judged. The first test works on hash strings alone; the other two go through
 * TestDatabase, where CadastraUsuario writes the row, DefineSenhaUsuario replaces its password and
 * ConfereLogin reads both back. Each database test builds up state step by step, so the order of
 * its calls matters.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

// Few iterations keep the cases quick; the stored count is what the check uses.
constexpr int kPoucas = 1000;

TEST(UserPasswords, AHashAcceptsOnlyItsPasswordAndNothingThatIsNotOurs) {
    const std::string hash = HashSenha("folha de março", kPoucas);
    // rfind with start 0 can match only at the very beginning, so this is a prefix test. The 1000
    // in the prefix is kPoucas, kept readable in the hash.
    EXPECT_EQ(hash.rfind("pbkdf2-sha256$1000$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("folha"), std::string::npos);
    EXPECT_NE(HashSenha("folha de março", kPoucas), hash) << "each hash has its own salt";
    EXPECT_TRUE(SenhaConfere("folha de março", hash));
    // A lost cedilla, a capital letter, the empty text and a trailing space: the password is
    // compared exactly, with no trimming or folding.
    for (const char* other : {"folha de marco", "Folha de março", "", "folha de março "}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(SenhaConfere(other, hash));
    }
    std::string tampered = hash;
    // Swapping to '1' when the last character is '0', and to '0' otherwise, guarantees a change
    // whatever the random salt produced.
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    // Besides the altered hash, these are plain text, a count that is no number, a foreign
    // algorithm name and nothing at all. Each must give false instead of throwing.
    for (const std::string& bad : {tampered, std::string("folha de março"), std::string("pbkdf2-sha256$x$00$00"),
                                   std::string("md5$1000$00$00"), std::string()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SenhaConfere("folha de março", bad));
    }
}

TEST(UserPasswords, ALoginNeedsAStoredActiveUserAndTheRightPassword) {
    test::TestDatabase db;
    CadastraUsuario(db.Context(), 7, "  Ana  ", false, "senha-da-ana", kPoucas);
    // The name was given as "  Ana  ", so the trimming happens before it is stored.
    EXPECT_EQ(db.QueryValue("select BDNOMUSU from TUSUARIOS where BDCODUSU = 7").AsString(), "Ana");
    EXPECT_EQ(ConfereLogin(db.Context(), 7, "senha-da-ana"), TResultadoLogin::Aceito);
    EXPECT_EQ(ConfereLogin(db.Context(), 7, "senha-do-bob"), TResultadoLogin::SenhaIncorreta);
    EXPECT_EQ(ConfereLogin(db.Context(), 8, "senha-da-ana"), TResultadoLogin::UsuarioInexistente);
    // "curta" has 5 characters, under the minimum of 8. The refusal comes as an exception, not as
    // a result code.
    EXPECT_THROW(DefineSenhaUsuario(db.Context(), 7, "curta", kPoucas), Error);
    DefineSenhaUsuario(db.Context(), 7, "outra-senha-da-ana", kPoucas);
    EXPECT_EQ(ConfereLogin(db.Context(), 7, "senha-da-ana"), TResultadoLogin::SenhaIncorreta);
    EXPECT_EQ(ConfereLogin(db.Context(), 7, "outra-senha-da-ana"), TResultadoLogin::Aceito);
    // A deactivated user gets the same answer as an unknown code, even with the right password.
    db.Execute("update TUSUARIOS set BDATIVO = 'FALSE' where BDCODUSU = 7");
    EXPECT_EQ(ConfereLogin(db.Context(), 7, "outra-senha-da-ana"), TResultadoLogin::UsuarioInexistente);
    // No row has code 9: setting a password does not create the user.
    EXPECT_THROW(DefineSenhaUsuario(db.Context(), 9, "senha-longa-bastante", kPoucas), Error);

    // A user kept from before the passwords.
    db.Execute("insert into TUSUARIOS (BDCODUSU, BDNOMUSU) values (8, 'Bruno')");
    // The empty password is not reported as wrong: a row without a stored password has its own
    // result. The insert names no BDATIVO, yet the user counts as active.
    EXPECT_EQ(ConfereLogin(db.Context(), 8, ""), TResultadoLogin::SemSenha);
}

TEST(UserPasswords, ANewUserRefusedLeavesNoRowAndLengthsCountCharacters) {
    test::TestDatabase db;
    CadastraUsuario(db.Context(), 7, "Ana", true, "senha-da-ana", kPoucas);
    const std::string controle = "O nome do usuário não pode ter caracteres de controle (tabulação, quebra de linha ...).";
    struct Case {
        int codigo;
        std::string nome;
        const char* senha;
        std::string mensagem;
    };
    // Apart from the duplicate 7 and the invalid 0, the cases use the free code 8, so only the
    // fault under test can refuse them. The blank name holds a tab but is told as missing, so
    // emptiness after trimming is judged before control characters.
    const Case refused[] = {
        {8, "Bruno", "çççç", "A senha deve ter ao menos 8 caracteres."},  // 8 bytes, 4 characters
        {8, "Bruno", "curta", "A senha deve ter ao menos 8 caracteres."},
        {7, "Outra", "senha-longa-bastante", "O usuário 7 já está cadastrado."},
        {0, "Bruno", "senha-longa-bastante", "O código do usuário deve ser maior que zero."},
        {8, "  \t ", "senha-longa-bastante", "Informe o nome do usuário."},
        {8, std::string(61, 'b'), "senha-longa-bastante", "O nome do usuário deve ter no máximo 60 caracteres."},
        {8, "Bru\tno", "senha-longa-bastante", controle},
        {8, "Bruno\x1b[2J", "senha-longa-bastante", controle},
        {8, "Bru\xC2\x85no", "senha-longa-bastante", controle},  // U+0085, a C1 line break
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.nome + " / " + c.senha);
        try {
            CadastraUsuario(db.Context(), c.codigo, c.nome, true, c.senha, kPoucas);
            ADD_FAILURE() << "the user was added";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), c.mensagem);
        }
        // Only Ana's row may remain; a refusal after the insert would show here as 2.
        EXPECT_EQ(db.QueryValue("select count(*) from TUSUARIOS").AsInt32(), 1);
    }

    // 60 characters of two bytes each and a password of 8 such characters are within the limits.
    std::string sessentaCedilhas;
    for (int i = 0; i < 60; ++i) sessentaCedilhas += "ç";
    // The name takes 120 bytes and the password 16, so a limit counted in bytes would refuse the
    // name. Code 8 is still free because every case above was refused.
    CadastraUsuario(db.Context(), 8, sessentaCedilhas, false, "çççççççç", kPoucas);
    EXPECT_EQ(db.QueryValue("select BDNOMUSU from TUSUARIOS where BDCODUSU = 8").AsString(), sessentaCedilhas);
    EXPECT_EQ(ConfereLogin(db.Context(), 8, "çççççççç"), TResultadoLogin::Aceito);
}

}  // namespace
}  // namespace pm
