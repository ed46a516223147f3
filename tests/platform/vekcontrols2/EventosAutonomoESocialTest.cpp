// The remuneration (S-1200) of a self-employed contributor built from his stored services, and
// the exclusion (S-3000) of it when a service is deleted, each validated against the schemas.
#include <gmock/gmock.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kMarco = 202603;

class EventosAutonomoESocialTest : public ::testing::Test, public AutonomoFixture {
protected:
    EventosAutonomoESocialTest() {
        db.Execute("update TEMPRESAS set BDCODLOTACAO = 'LOT1' where BDCODEMP = ?", {kEmpresa});
    }

    // A contributor of eSocial category 701 with two services in March and one in April, calculated and stored.
    void ComServicos(int terceiro) {
        Terceiro(terceiro);
        Vinculo(terceiro, 701);
        Servico(terceiro, 1, TDateTime_VEK::FromYmd(2026, 3, 5), "3.000,00");
        Servico(terceiro, 2, TDateTime_VEK::FromYmd(2026, 3, 20), "4.000,00");
        Servico(terceiro, 3, TDateTime_VEK::FromYmd(2026, 4, 2), "1.000,00");
        for (int servico : {1, 2, 3}) Calcula(terceiro, servico);
    }

    void Vinculo(int terceiro, int categoria, const char* cbo = "411010") {
        db.Execute("update KPX_BASE_TTERC_VINC set BDCATEGORIAESOCIAL = ?, BDCBO = ? where BDCODTER = ?", {categoria, cbo, terceiro});
    }

    int GeraRemuneracao(int terceiro, TInconsistencias_VEK& lista) {
        TevtRemunZorel g(db.Context(), nullptr);
        g.SetCodigoEmpresa(kEmpresa);
        g.FCodigoTerceiro = terceiro;
        g.FReferencia = kMarco;
        g.SetInconsistencia(lista);
        return g.ExecuteColCon_Terc(false);
    }

    struct Evento {
        int status = 0;
        std::string motivo;
        std::string xml;
    };
    Evento Le(int codigo) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows r = t.Query("select A.BDSTATUS, A.BDMOTIVO, X.BDXML from KPX_ESOCIAL_TARQUIVO A left join "
                                 "KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP and X.BDCODIGO = A.BDCODIGO "
                                 "where A.BDCODIGO = ?",
                                 {codigo});
        t.Commit();
        if (r.rows.empty()) return {};
        const DbRow& l = r.rows.front();
        return {l[0].AsInt32(), l[1].IsNull() ? "" : l[1].AsString(), l[2].IsNull() ? "" : l[2].AsString()};
    }
    std::vector<int> DoTipo(int tipo) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<int> codigos;
        for (const DbRow& r : t.Query("select BDCODIGO from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? order by BDCODIGO", {tipo}).rows)
            codigos.push_back(r[0].AsInt32());
        t.Commit();
        return codigos;
    }
    std::vector<int> Exclusoes() { return DoTipo(kEvtS3000); }
    void Aceita(int codigo, const char* recibo) {
        db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = ? where BDCODIGO = ?", {kStatusEvtAceito, recibo, codigo});
    }
    std::string Demonstrativo(int terceiro, int servico) {
        const DbValue v = db.QueryValue(
            "select BDIDDEMONSTRATIVO from KPXF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
            {kEmpresa, terceiro, servico});
        return v.IsNull() ? std::string() : v.AsString();
    }
    // Deletes a stored service as its screen does: the calculation first, the exclusion of its
    // statement in the same transaction.
    void ExcluiServico(int terceiro, int servico, TInconsistencias_VEK& lista, bool confirma = true) {
        const std::string id = Demonstrativo(terceiro, servico);
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TCalculo_Autonomo::ExcluiCalc(t, kEmpresa, terceiro, servico);
        TevtPadraoVEK exclusao(db.Context(), nullptr);
        exclusao.SetTransacao(t);
        exclusao.SetCodigoEmpresa(kEmpresa);
        exclusao.FCodigoTerceiro = terceiro;
        exclusao.SetInconsistencia(lista);
        exclusao.ExecuteExclusaoRemun(id, 0, kMarco, 0);
        if (confirma) t.Commit();
        else t.Rollback();
    }
    static std::vector<std::string> Filhos(const pugi::xml_node& no, const char* nome, const char* campo) {
        std::vector<std::string> valores;
        for (pugi::xml_node n = no.child(nome); n; n = n.next_sibling(nome)) valores.push_back(n.child_value(campo));
        return valores;
    }
};

TEST_F(EventosAutonomoESocialTest, TheMonthsServicesAreOneStatementEachWithTheirPayItems) {
    ComServicos(7);
    TInconsistencias_VEK lista(nullptr);
    const Evento e = Le(GeraRemuneracao(7, lista));
    EXPECT_EQ(lista.Textos(), std::vector<std::string>{});
    ASSERT_EQ(e.status, kStatusEvtGerado) << e.motivo << "\n" << e.xml;

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(e.xml.c_str()));
    const pugi::xml_node evento = doc.first_child().first_child();
    EXPECT_STREQ(evento.child("ideEvento").child_value("perApur"), "2026-03");
    const pugi::xml_node trabalhador = evento.child("ideTrabalhador");
    EXPECT_EQ(trabalhador.child_value("cpfTrab"), FolhaNormalFixture::Cpf(7));
    EXPECT_FALSE(trabalhador.child("infoMV")) << "no other link";
    // no start of the contributor was accepted: his name and birth go with the remuneration
    EXPECT_STREQ(trabalhador.child("infoComplem").child_value("nmTrab"), "Autônomo 7");
    EXPECT_STREQ(trabalhador.child("infoComplem").child_value("dtNascto"), "1980-05-20");
    EXPECT_THAT(Filhos(evento, "dmDev", "ideDmDev"), ElementsAre("RPA7-1", "RPA7-2")) << "April's service is not in March";
    EXPECT_THAT(Filhos(evento, "dmDev", "codCateg"), ElementsAre("701", "701"));
    EXPECT_STREQ(evento.child("dmDev").child("infoComplCont").child_value("codCBO"), "411010");
    // the second service: 4.000,00, INSS 440,00 up to the ceiling, IRRF 757,91 on the month's sum
    const pugi::xml_node estab = evento.child("dmDev").next_sibling("dmDev").child("infoPerApur").child("ideEstabLot");
    EXPECT_STREQ(estab.child_value("codLotacao"), "LOT1");
    const pugi::xml_node remun = estab.child("remunPerApur");
    EXPECT_FALSE(remun.child("matricula"));
    EXPECT_THAT(Filhos(remun, "itensRemun", "codRubr"), ElementsAre("520", "521", "524"));
    EXPECT_THAT(Filhos(remun, "itensRemun", "vrRubr"), ElementsAre("4000.00", "440.00", "757.91"));
    EXPECT_EQ(Demonstrativo(7, 1), "RPA7-1");
    EXPECT_EQ(Demonstrativo(7, 2), "RPA7-2");
    EXPECT_EQ(Demonstrativo(7, 3), "") << "declared only by April's remuneration";
    EXPECT_EQ(db.QueryValue("select BDCODTER from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ?", {kEvtS1200}).AsInt32(), 7);

    // once his start is accepted, the start holds his occupation and personal data
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", kEmpresa}, {"BDCODIGO", 900}, {"BDCODTIPO", kEvtS2300}, {"BDCHAVE", "S2300_1_7"},
                                       {"BDCODTER", 7}, {"BDSTATUS", kStatusEvtAceito}, {"BDRECIBO", "1.1.0000000000000000900"}});
    const Evento depois = Le(GeraRemuneracao(7, lista));
    EXPECT_THAT(depois.xml, Not(HasSubstr("infoComplCont")));
    EXPECT_THAT(depois.xml, Not(HasSubstr("infoComplem")));
}

// One remuneration per CPF at a company: the services of his two contributor codes are its
// statements, each with its code's category, whichever code asks for it.
TEST_F(EventosAutonomoESocialTest, TheCodesOfOneCpfAreOneRemunerationAtTheCompany) {
    ComServicos(7);
    Terceiro(8, true, kClasse, 0, FolhaNormalFixture::Cpf(7));
    Vinculo(8, 711, "782305");
    Servico(8, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "500,00");
    Calcula(8, 1);
    TInconsistencias_VEK lista(nullptr);
    const int codigo = GeraRemuneracao(8, lista);
    EXPECT_EQ(lista.Textos(), std::vector<std::string>{});
    EXPECT_EQ(GeraRemuneracao(7, lista), codigo) << "the same event, written anew";
    EXPECT_EQ(DoTipo(kEvtS1200), std::vector<int>{codigo});
    const Evento e = Le(codigo);
    ASSERT_EQ(e.status, kStatusEvtGerado) << e.motivo << "\n" << e.xml;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(e.xml.c_str()));
    const pugi::xml_node evento = doc.first_child().first_child();
    EXPECT_EQ(evento.child("ideTrabalhador").child_value("cpfTrab"), FolhaNormalFixture::Cpf(7));
    EXPECT_FALSE(evento.child("ideTrabalhador").child("infoMV")) << "his other code is this employer";
    EXPECT_THAT(Filhos(evento, "dmDev", "ideDmDev"), ElementsAre("RPA7-1", "RPA8-1", "RPA7-2"));
    EXPECT_THAT(Filhos(evento, "dmDev", "codCateg"), ElementsAre("701", "711", "701"));
    EXPECT_STREQ(evento.child("dmDev").next_sibling("dmDev").child("infoComplCont").child_value("codCBO"), "782305");
    EXPECT_EQ(db.QueryValue("select BDCODTER from KPX_ESOCIAL_TARQUIVO where BDCODIGO = ?", {codigo}).AsInt32(), 7)
        << "kept under the lowest code of the CPF";
    EXPECT_EQ(Demonstrativo(8, 1), "RPA8-1");
}

// His services at another company are another employer's remuneration as far as the services
// here counted them: every one of his other code, those of the same code dated before.
TEST_F(EventosAutonomoESocialTest, TheCpfsServicesAtOtherCompaniesAreOtherEmployers) {
    EmpresaDeTeste(db, 2, "Outra empresa");
    Terceiro(7);
    Vinculo(7, 701);
    Terceiro(8, true, kClasse, 0, FolhaNormalFixture::Cpf(7));
    Vinculo(8, 711);
    empresaServicos = 2;
    Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 1), "1.000,00");
    Calcula(7, 1);
    empresaServicos = kEmpresa;
    Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 5), "3.000,00");
    Servico(7, 2, TDateTime_VEK::FromYmd(2026, 3, 20), "2.000,00");
    // 11 % of each service, the month's base 1.000 + 3.000 + 2.000 under the ceiling
    EXPECT_EQ(Calcula(7, 1).calculo.inss, M("330,00"));
    EXPECT_EQ(Calcula(7, 2).calculo.inss, M("220,00"));
    empresaServicos = 2;
    Servico(7, 2, TDateTime_VEK::FromYmd(2026, 3, 25), "500,00");
    Servico(8, 1, TDateTime_VEK::FromYmd(2026, 3, 28), "300,00");
    Calcula(7, 2);
    // his other code counts all of the first: 6.500,00 before it, 33,00 on its 300,00
    EXPECT_EQ(Calcula(8, 1).calculo.inss, M("33,00"));
    empresaServicos = kEmpresa;

    TInconsistencias_VEK lista(nullptr);
    const Evento e = Le(GeraRemuneracao(7, lista));
    ASSERT_EQ(e.status, kStatusEvtGerado) << e.motivo << "\n" << e.xml;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(e.xml.c_str()));
    const pugi::xml_node mv = doc.first_child().first_child().child("ideTrabalhador").child("infoMV");
    EXPECT_STREQ(mv.child_value("indMV"), "1");
    EXPECT_THAT(Filhos(mv, "remunOutrEmpr", "nrInsc"), ElementsAre(MakeCnpj("611981020001"), MakeCnpj("611981020001")));
    EXPECT_THAT(Filhos(mv, "remunOutrEmpr", "codCateg"), ElementsAre("701", "711"));
    EXPECT_THAT(Filhos(mv, "remunOutrEmpr", "vlrRemunOE"), ElementsAre("1000.00", "300.00"))
        << "the service of 25/03 there came after every one here";
}

// The remuneration the contributor's other links declared, and how this source withheld: on its
// whole remuneration (1), on what the ceiling left (2), nothing because the others reached it (3).
TEST_F(EventosAutonomoESocialTest, TheOtherLinksAreDeclaredWithHowTheContributionWasWithheld) {
    struct Caso {
        int terceiro;
        const char* outro;
        const char* declarado;
        const char* indMV;
    };
    const Caso casos[] = {{11, "1.000,00", "1000.00", "1"}, {12, "6.000,00", "6000.00", "2"}, {13, "9.000,00", "9000.00", "3"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.outro);
        OutroVinculo(c.terceiro, kMarco, c.outro);
        ComServicos(c.terceiro);
        TInconsistencias_VEK lista(nullptr);
        const Evento e = Le(GeraRemuneracao(c.terceiro, lista));
        ASSERT_EQ(e.status, kStatusEvtGerado) << e.motivo << "\n" << e.xml;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(e.xml.c_str()));
        const pugi::xml_node mv = doc.first_child().first_child().child("ideTrabalhador").child("infoMV");
        EXPECT_STREQ(mv.child_value("indMV"), c.indMV);
        EXPECT_STREQ(mv.child("remunOutrEmpr").child_value("nrInsc"), "11222333000181");
        EXPECT_STREQ(mv.child("remunOutrEmpr").child_value("codCateg"), "101");
        EXPECT_STREQ(mv.child("remunOutrEmpr").child_value("vlrRemunOE"), c.declarado);
    }
}

TEST_F(EventosAutonomoESocialTest, WhatTheRemunerationCannotDeclareIsTold) {
    struct Caso {
        const char* problema;
        const char* sql;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no category", "update KPX_BASE_TTERC_VINC set BDCATEGORIAESOCIAL = null where BDCODTER = 7",
         "Autônomo 7: a categoria do eSocial não está informada no vínculo do autônomo 7; o S-1200 não foi gerado."},
        {"no CBO and no start accepted", "update KPX_BASE_TTERC_VINC set BDCBO = null where BDCODTER = 7",
         "Autônomo 7: o CBO não está informado no vínculo do autônomo 7; o S-1200 não foi gerado."},
        {"no lotação", "update TEMPRESAS set BDCODLOTACAO = null",
         "Autônomo 7: o serviço 1 não tem lotação tributária (nem o centro de custo nem a empresa a informam); o S-1200 "
         "não foi gerado."},
        {"nothing calculated", "delete from KPXF_BASE_CALC_TERC",
         "Autônomo 7: não há serviço calculado em 03/2026; o S-1200 não foi gerado."},
    };
    ComServicos(7);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.problema);
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        t.Execute(c.sql);
        TevtRemunZorel g(db.Context(), nullptr);
        g.SetCodigoEmpresa(kEmpresa);
        g.FCodigoTerceiro = 7;
        g.FReferencia = kMarco;
        g.SetTransacao(t);
        TInconsistencias_VEK lista(nullptr);
        g.SetInconsistencia(lista);
        EXPECT_EQ(g.ExecuteColCon_Terc(false), 0);
        EXPECT_EQ(lista.Textos(), std::vector<std::string>{c.mensagem});
        t.Rollback();
    }
}

// A declared service deleted: while the month keeps services of the CPF its remuneration is
// declared again without it, correcting what was sent; the last one deleted excludes it by its
// receipt, and what is declared after that exclusion is a new remuneration.
TEST_F(EventosAutonomoESocialTest, DeletingADeclaredServiceDeclaresTheMonthAgainOrExcludesIt) {
    ComServicos(7);
    TInconsistencias_VEK lista(nullptr);
    const int enviado = GeraRemuneracao(7, lista);
    Aceita(enviado, "1.1.0000000000000012345");

    ExcluiServico(7, 2, lista, false);
    EXPECT_EQ(DoTipo(kEvtS1200), std::vector<int>{enviado}) << "a deletion rolled back asks for nothing";
    EXPECT_EQ(Demonstrativo(7, 2), "RPA7-2");

    ExcluiServico(7, 2, lista);
    EXPECT_EQ(lista.Textos(), std::vector<std::string>{});
    EXPECT_THAT(Exclusoes(), ::testing::IsEmpty()) << "the month keeps a service";
    const std::vector<int> remuneracoes = DoTipo(kEvtS1200);
    ASSERT_EQ(remuneracoes.size(), 2u);
    const Evento correcao = Le(remuneracoes.back());
    ASSERT_EQ(correcao.status, kStatusEvtGerado) << correcao.motivo << "\n" << correcao.xml;
    EXPECT_THAT(correcao.xml, HasSubstr("<indRetif>2</indRetif><nrRecibo>1.1.0000000000000012345</nrRecibo>"));
    EXPECT_THAT(correcao.xml, HasSubstr("RPA7-1"));
    EXPECT_THAT(correcao.xml, Not(HasSubstr("RPA7-2")));

    // the last service: the sent remuneration is excluded by its receipt, the unsent correction withdrawn
    ExcluiServico(7, 1, lista);
    EXPECT_EQ(lista.Textos(), std::vector<std::string>{});
    ASSERT_EQ(Exclusoes().size(), 1u);
    const Evento e = Le(Exclusoes().front());
    ASSERT_EQ(e.status, kStatusEvtGerado) << e.motivo << "\n" << e.xml;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(e.xml.c_str()));
    const pugi::xml_node info = doc.first_child().first_child().child("infoExclusao");
    EXPECT_STREQ(info.child_value("tpEvento"), "S-1200");
    EXPECT_STREQ(info.child_value("nrRecEvt"), "1.1.0000000000000012345");
    EXPECT_EQ(info.child("ideTrabalhador").child_value("cpfTrab"), FolhaNormalFixture::Cpf(7));
    EXPECT_STREQ(info.child("ideFolhaPagto").child_value("perApur"), "2026-03");
    EXPECT_EQ(Le(remuneracoes.back()).status, kStatusEvtExcluido);

    // calculated and declared again after the exclusion: a new remuneration, not a correction of
    // the excluded one
    Calcula(7, 1);
    const Evento novo = Le(GeraRemuneracao(7, lista));
    ASSERT_EQ(novo.status, kStatusEvtGerado) << novo.motivo << "\n" << novo.xml;
    EXPECT_THAT(novo.xml, HasSubstr("<indRetif>1</indRetif>"));
    EXPECT_THAT(novo.xml, Not(HasSubstr("nrRecibo")));
}

// The month cannot be declared again without the deleted service (its lotação or the CBO went
// missing since): the deletion is not made, so that what was sent never declares a service
// that is gone.
TEST_F(EventosAutonomoESocialTest, ADeletionTheMonthCannotBeDeclaredWithoutIsNotMade) {
    ComServicos(7);
    TInconsistencias_VEK lista(nullptr);
    Aceita(GeraRemuneracao(7, lista), "1.1.0000000000000012345");
    db.Execute("update TEMPRESAS set BDCODLOTACAO = null");
    try {
        ExcluiServico(7, 2, lista);
        ADD_FAILURE() << "the deletion was committed";
    } catch (const Error& erro) {
        EXPECT_STREQ(erro.what(), "o S-1200 de 03/2026 do autônomo 7 sem o serviço excluído não pôde ser gerado. Autônomo 7: o "
                                  "serviço 1 não tem lotação tributária (nem o centro de custo nem a empresa a informam); o "
                                  "S-1200 não foi gerado.");
    }
    EXPECT_EQ(Demonstrativo(7, 2), "RPA7-2") << "the calculation stays";
    EXPECT_GT(db.QueryValue("select count(*) from KPXF_BASE_CALC_TERC_VERBAS where BDCODTER = 7 and BDCODSERV = 2").AsInt32(), 0);
    EXPECT_EQ(DoTipo(kEvtS1200).size(), 1u);
}

}  // namespace
}  // namespace pm::test
