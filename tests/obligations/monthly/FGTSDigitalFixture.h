/*
 * Builds the two sides an FGTS Digital test compares: company and employee rows in the database,
 * and report files in the portal's semicolon layout. Linha makes a record, Arquivo puts the header
 * over the records, and Grava or Zip writes the text to disk. The functions are static and share
 * only the constants, so the caller must pass the same CPF and registration to both sides for them
 * to match.
 */
#pragma once
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/CpfCnpj.h"
#include "support/TestDatabase.h"

namespace pm::test {

// A company with employees as the FGTS Digital files meet them, and the portal's report files.
struct FGTSDigitalFixture {
    static constexpr const char* kCnpj = "11222333000181";
    static constexpr const char* kCnpjMascara = "11.222.333/0001-81";
    static constexpr const char* kCabecalho =
        "CPF;Nome;Matrícula;Categoria;Data de Admissão;Empregador;Tomador;Competência Apuração;Competência Referência;"
        "Vencimento;Tipo de Depósito;Base;Valor;Juros;Atualização;Multa;Total;Origem";

    // The company needs both rows: the fixed one with the CNPJ and the one with the name, valid
    // from the year and month in desde.
    static void Empresa(TestDatabase& db, int codigo, const std::string& cnpj, const std::string& nome, int desde = 202001) {
        db.Insert("TEMPRESAS", {{"BDCODEMP", codigo}, {"BDCNPJEMP", cnpj}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", codigo}, {"BDREFEMP", desde}, {"BDNOMEMP", nome}});
    }
    static void Colaborador(TestDatabase& db, int empresa, int codigo, const std::string& cpf, const std::string& matricula,
                            int categoria = 101, const char* admissao = "2023-03-01", int desde = 202001) {
        // The admission arrives as text and is cast by the database. The default 2023-03-01 is the
        // date Linha writes as 01/03/2023, and both default to category 101.
        db.Execute("insert into KPX_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDCONTRCOL, BDCPFCOL, BDMATRICULA, BDMATRICULASEMVINC, "
                   "BDDATAADMCOL) values (?, ?, 0, ?, ?, ?, cast(? as date))",
                   {empresa, codigo, cpf, matricula, matricula, admissao});
        db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDREFCOL", desde},
                                               {"BDCATEGORIAESOCIAL", categoria}});
    }

    // A record line in the portal's layout.
    static std::string Linha(const std::string& cpf, const std::string& nome, const std::string& matricula,
                             const std::string& competencia, const std::string& tipo, const std::string& base,
                             const std::string& valor, const std::string& tomador = "Sem Tomador",
                             const std::string& documento = kCnpjMascara, int categoria = 101) {
        // The due date is the 20th of the competence's month: "03/2026" gives 20/03/2026, while
        // one starting with "13o" gives 20/12/2026. The total repeats the value, as the three
        // charges before it are zero.
        return "\"" + cpf + "\";\"" + nome + "\";\"" + matricula + "\";" + std::to_string(categoria) + ";01/03/2023;" +
               documento + ";" + tomador + ";" + competencia + ";" + competencia + ";20/" +
               (competencia.starts_with("13o") ? "12" : competencia.substr(0, 2)) + "/2026;" + tipo + ";" + base + ";" +
               valor + ";0,00;0,00;0,00;" + valor + ";eSocial;";
    }
    static std::string Arquivo(const std::vector<std::string>& linhas) {
        // An empty list gives a file with the header alone.
        std::string texto = std::string(kCabecalho) + "\r\n";
        for (const std::string& l : linhas) texto += l + "\r\n";
        return texto;
    }
    static void Grava(const std::filesystem::path& arquivo, const std::string& texto) {
        std::ofstream(arquivo, std::ios::binary) << texto;
    }
    static void Zip(const std::filesystem::path& arquivo, const std::vector<std::pair<std::string, std::string>>& membros) {
        int erro = 0;
        zip_t* z = zip_open(arquivo.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        for (const auto& [nome, texto] : membros) {
            // The final 0 leaves the buffer with the caller, and libzip reads it only at
            // zip_close. The loop therefore binds references into membros; copies would be gone by
            // then.
            zip_source_t* fonte = zip_source_buffer(z, texto.data(), texto.size(), 0);
            zip_file_add(z, nome.c_str(), fonte, ZIP_FL_ENC_UTF_8);
        }
        zip_close(z);
    }
};

}  // namespace pm::test
