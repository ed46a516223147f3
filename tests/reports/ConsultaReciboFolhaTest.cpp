#include <gtest/gtest.h>

#include <map>

#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/dao/TSQLMGR.h"
#include "reports/TConsultaReciboFolha.h"
#include "reports/TFontesViasRecibo.h"
#include "reports/TViasReciboFolha.h"

namespace pm {
namespace {

using test::M;

// The slip rows of a month the engine calculated and stored, against what it stored.
class ConsultaReciboFolha : public ::testing::Test, public test::FolhaNormalFixture {
protected:
    void SetUp() override {
        Grava(Colaborador(1, "3000,00"));
        auto segundo = Colaborador(2, "7800,00");
        Filhos(segundo, 2, 0);
        Grava(segundo);
        Lanca(2, test::verba::kHorasExtras50, "10,00", nullptr);
        CalculaEmpresa();
    }
    TFiltrosReciboFolha Filtros() const {
        TFiltrosReciboFolha f;
        f.competencia = kCompetencia;
        f.modelo = "RECIBO FOLHA";
        return f;
    }
    struct Valores {
        Currency provento, desconto;
        bool operator==(const Valores&) const = default;
    };
    // Per verba, what the stored calculation says the slip prints on each side.
    std::map<int, Valores> Armazenado(int colaborador) {
        std::map<int, Valores> out;
        TSQLMGR q(db.Context());
        q.CommandText("select BDCODVER, BDVALVFN, BDTIPOCODVFN from KPXF_EMP_TVERBAFN where BDCODEMP = ? and BDCODCOL = ? "
                      "and BDREFFN = ?",
                      CommandMode::Open, {kEmpresa, colaborador, kCompetencia});
        for (q.First(); !q.Eof(); q.Next()) {
            const Currency v = q.FN("BDVALVFN").AsCurrency();
            const int tipo = q.FN("BDTIPOCODVFN").AsInteger();
            out[q.FN("BDCODVER").AsInteger()] = tipo == 0 || tipo == 2 ? Valores{v, Currency()} : Valores{Currency(), v};
        }
        return out;
    }
    // The reference the engine stored on a verba.
    Currency Referencia(int colaborador, int verba) {
        return db.QueryValue("select BDREFVFN from KPXF_EMP_TVERBAFN where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? "
                             "and BDCODVER = ?",
                             {kEmpresa, colaborador, kCompetencia, verba})
            .AsCurrency();
    }
    static std::map<int, Valores> DaConsulta(const DbRows& r, int colaborador) {
        std::map<int, Valores> out;
        for (size_t i = 0; i < r.rows.size(); ++i)
            if (r.At(i, "Codigo_Colaborador").AsInt32() == colaborador)
                out[r.At(i, "Codigo_Verba").AsInt32()] = {r.At(i, "Proventos_Folha").AsCurrency(),
                                                          r.At(i, "Descontos_Folha").AsCurrency()};
        return out;
    }
};

TEST_F(ConsultaReciboFolha, EachEmployeesVerbasAndBasesAreThoseTheCalculationStored) {
    const DbRows r = TConsultaReciboFolha::Executa(db.Context(), Filtros(), kEmpresa);
    for (int colaborador : {1, 2}) {
        SCOPED_TRACE("employee " + std::to_string(colaborador));
        const auto armazenado = Armazenado(colaborador);
        ASSERT_GE(armazenado.size(), 3u) << "salary, INSS and FGTS at least";
        EXPECT_EQ(DaConsulta(r, colaborador), armazenado);
        Currency liquido;
        for (size_t i = 0; i < r.rows.size(); ++i) {
            if (r.At(i, "Codigo_Colaborador").AsInt32() != colaborador) continue;
            EXPECT_EQ(r.At(i, "Inss_Folha").AsCurrency(), Cabecalho(colaborador, "BDBINSSFN"));
            EXPECT_EQ(r.At(i, "Base_Fgts").AsCurrency(), Cabecalho(colaborador, "BDBFGTSFN"));
            EXPECT_EQ(r.At(i, "FGTS_Folha").AsCurrency(), Cabecalho(colaborador, "BDFGTSFN"));
            EXPECT_EQ(r.At(i, "IRRF_Folha").AsCurrency(), Cabecalho(colaborador, "BDBIRRFFN"));
            EXPECT_EQ(r.At(i, "Salario_Base").AsCurrency(), Cabecalho(colaborador, "BDSALBASEFN"));
            EXPECT_EQ(r.At(i, "Nome_Colaborador").AsString(), "Colaborador " + std::to_string(colaborador));
            EXPECT_EQ(r.At(i, "Cpf_Colaborador").AsString(), Cpf(colaborador));
            EXPECT_EQ(r.At(i, "Nome_Empresa").AsString(), "Empresa de teste");
            const int tipo = r.At(i, "Tipo_Codigo_Verba").AsInt32();
            if (tipo == 0) liquido = liquido + r.At(i, "Proventos_Folha").AsCurrency();
            if (tipo == 1) liquido = liquido - r.At(i, "Descontos_Folha").AsCurrency();
        }
        EXPECT_EQ(liquido, Cabecalho(colaborador, "BDLIQUIDO")) << "earnings less deductions, informative lines apart";
    }
}

TEST_F(ConsultaReciboFolha, RowsComeByEmployeeThenKindOfVerbaAndFollowTheFilters) {
    DbRows r = TConsultaReciboFolha::Executa(db.Context(), Filtros(), kEmpresa);
    int anterior = -1, tipoAnterior = -1;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const int col = r.At(i, "Codigo_Colaborador").AsInt32(), tipo = r.At(i, "BDORDEMTIPOCODVER").AsInt32();
        ASSERT_GE(col, anterior);
        if (col == anterior) {
            EXPECT_GE(tipo, tipoAnterior) << "earnings, deductions, then informative lines";
        }
        anterior = col;
        tipoAnterior = tipo;
    }

    TFiltrosReciboFolha f = Filtros();
    f.colaboradores = {2};
    r = TConsultaReciboFolha::Executa(db.Context(), f, kEmpresa);
    EXPECT_EQ(DaConsulta(r, 2), Armazenado(2));
    EXPECT_TRUE(DaConsulta(r, 1).empty());

    f = Filtros();
    f.verbasInformativas = false;
    r = TConsultaReciboFolha::Executa(db.Context(), f, kEmpresa);
    ASSERT_FALSE(r.rows.empty());
    bool temFgts = false;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        EXPECT_LE(r.At(i, "Tipo_Codigo_Verba").AsInt32(), 1);
        temFgts = temFgts || r.At(i, "Codigo_Verba").AsInt32() == test::verba::kFgts;
    }
    EXPECT_FALSE(temFgts) << "FGTS is an informative line";

    f = Filtros();
    f.competencia = 202604;
    EXPECT_TRUE(TConsultaReciboFolha::Executa(db.Context(), f, kEmpresa).rows.empty());
    f = Filtros();
    EXPECT_EQ(TConsultaReciboFolha::Executa(db.Context(), f, 0).rows.size(),
              TConsultaReciboFolha::Executa(db.Context(), f, kEmpresa).rows.size())
        << "company 0: every company, here the only one";
    EXPECT_TRUE(TConsultaReciboFolha::Executa(db.Context(), f, 2).rows.empty());
}

TEST_F(ConsultaReciboFolha, TheStoredInssLineGetsItsEffectiveRate) {
    const DbRows r = TConsultaReciboFolha::Executa(db.Context(), Filtros(), kEmpresa);
    TFontesViasRecibo fontes(db.Context());
    TViasReciboFolha vias(fontes, "RECIBO FOLHA", 1, false, false);
    DbRows linhas = TViasReciboFolha::CriaLinhas(r);
    vias.GerarVias(r, 2, linhas);
    EXPECT_EQ(linhas.rows.size(), 2 * r.rows.size());
    for (size_t i = 0; i < linhas.rows.size(); ++i) {
        if (linhas.At(i, "Codigo_Verba").AsInt32() != test::verba::kInss) continue;
        const int col = linhas.At(i, "Codigo_Colaborador").AsInt32();
        // The engine keeps the rate on the line and no base beside it: the slip shows that rate.
        ASSERT_TRUE(linhas.At(i, "Referencia_Auxiliar_Verba").IsNull() ||
                    linhas.At(i, "Referencia_Auxiliar_Verba").AsCurrency().IsZero());
        const Currency taxa = Referencia(col, test::verba::kInss);
        ASSERT_GT(taxa, Currency());
        EXPECT_EQ(linhas.At(i, "Aliquota_Efetiva_INSS").AsString(), taxa.ToString(4) + "%") << "employee " << col;
    }
    EXPECT_TRUE(vias.Avisos().empty());
}

}  // namespace
}  // namespace pm
