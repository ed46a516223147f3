// The SMTP account as the administrator keeps it: the password masked, never shown back, kept
// encrypted, and kept when the account is saved again without typing it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/screens/staff/TfrConfiguracaoSMTP.h"
#include "platform/ui/TEdit.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "support/DbScreenTest.h"
#include "support/FormDriver.h"

namespace pm {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Gives each test its own key file in a temporary folder, so that encrypting the password touches
// no key outside the test. The setting is made in the constructor, before a screen can be opened,
// and the folder goes away with the fixture.
class ConfiguracaoSMTPTest : public test::DbScreenTest {
protected:
    ConfiguracaoSMTPTest() {
        pasta = test::MakeTempFolder();
        host.SetSetting("secrets.key_file", (pasta / "secrets.key").string());
    }
    ~ConfiguracaoSMTPTest() override { std::filesystem::remove_all(pasta); }
    std::filesystem::path pasta;
};

TEST_F(ConfiguracaoSMTPTest, ThePasswordIsMaskedKeptEncryptedAndNeverShownBack) {
    // The third value makes this user an administrator. Without it the save is refused, as the
    // next test shows.
    host.SetUsuario({1, "Suporte", true});
    auto* tela = Open<TfrConfiguracaoSMTP>();
    FormDriver d(*tela);
    EXPECT_NE(d.Get<TEdit>("edSenha").PasswordChar(), U'\0');
    d.Fill("edServidor", "smtp.empresa.com.br").Fill("edPorta", "587").Fill("edUsuario", "folha@empresa.com.br")
        .Fill("edSenha", "S3gredo!x").Fill("edRemetente", "folha@empresa.com.br").Fill("edNomeRemetente", "Folha");
    dialogs.Expect(TMsgDlgType::mtInformation, "Configuração de SMTP gravada.");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edSenha"), "") << "never shown back";
    // Looks at the raw column, past the code that decrypts it: no part of the typed password may
    // be readable there.
    EXPECT_THAT(db.QueryValue("select BDSENHA from TSMTP_VEK where BDCODIGO = 2").AsString(), Not(HasSubstr("S3gredo")));
    // The password field is empty at this point, so this second save checks that an empty field
    // means "unchanged" and not "remove the password".
    d.Fill("edPorta", "2525");
    dialogs.Expect(TMsgDlgType::mtInformation, "Configuração de SMTP gravada.");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // Reads the account back through the class that decrypts it, proving that the new port and the
    // old password ended up in the same account.
    const auto conta = ConfiguracaoSMTP::LeSistema(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha);
    ASSERT_TRUE(conta.has_value());
    EXPECT_EQ(conta->porta, 2525);
    EXPECT_EQ(conta->senha.Reveal(), "S3gredo!x") << "saved again without typing it: kept";
    dialogs.Expect(TMsgDlgType::mtWarning, "Informe um e-mail válido para o remetente!");
    d.Fill("edRemetente", "sem-arroba").Click("spOK");
    dialogs.VerifyAllShown();
    // Covers the messages too: a dialog that quoted the password would give it away as surely as
    // the field.
    for (const auto& visto : dialogs.History()) EXPECT_THAT(visto.text, Not(HasSubstr("S3gredo")));
}

// No user is set here, and that is not an administrator. The screen still opens and takes text;
// the refusal comes at the save, and no account may exist afterwards.
TEST_F(ConfiguracaoSMTPTest, OnlyAnAdministratorChangesTheAccount) {
    auto* tela = Open<TfrConfiguracaoSMTP>();
    FormDriver d(*tela);
    d.Fill("edServidor", "smtp.x.com").Fill("edRemetente", "a@x.com");
    dialogs.Expect(TMsgDlgType::mtWarning, "Somente o administrador altera a configuração de SMTP!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(ConfiguracaoSMTP::ExisteConfiguracaoSMTP(db.Context()));
}

}  // namespace
}  // namespace pm
