/*
 * Stores and checks passwords and execution keys as salted PBKDF2 hashes, written as
 * scheme$iterations$salt$hash. HashSenha builds that text, and SenhaConfere takes the iterations,
 * salt and length back from it, so hashes of different cost can stand side by side in the table.
 * Confere is the single check behind both secrets, each in its own column of TUSUARIOS.
 * UsuarioDaSenha finds the user by login and then goes through the same check. The writing
 * functions take effect only at their final Commit.
 */
#include "platform/vekcontrols/UserPasswords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/vekcontrols/TUserRightsDatabase.h"

namespace pm {

namespace {

constexpr std::string_view kEsquema = "pbkdf2-sha256";
// Sizes in bytes; as hex the salt takes 32 characters and the hash 64.
constexpr size_t kTamanhoSal = 16;
constexpr size_t kTamanhoHash = 32;

std::string Hex(const std::vector<unsigned char>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        // High half first: the byte 0xA7 becomes "a7".
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

// On failure `bytes` may hold the part already read. Empty text succeeds with no bytes, which is
// why SenhaConfere tests for empty on its own.
bool FromHex(std::string_view text, std::vector<unsigned char>& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // from_chars stops at the first bad character without an error: "1g" gives 1 and ends
        // early, so the end has to be compared too.
        if (error != std::errc() || end != text.data() + i + 2) return false;
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

std::vector<unsigned char> Derive(std::string_view senha, const std::vector<unsigned char>& sal, int iteracoes,
                                  size_t tamanho) {
    std::vector<unsigned char> out(tamanho);
    if (PKCS5_PBKDF2_HMAC(senha.data(), static_cast<int>(senha.size()), sal.data(), static_cast<int>(sal.size()), iteracoes,
                          EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1) {
        throw Error("não foi possível calcular o hash da senha");
    }
    return out;
}

// The parts are views into `text`, which must outlive them. Empty parts are kept: "a$" gives "a"
// and "", so the count of parts shows whether the form is right.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

std::string HashSenha(std::string_view senha, int iteracoes) {
    // SenhaConfere refuses a count below 1, so such a hash could never be matched.
    if (iteracoes < 1) throw Error("número de iterações do hash de senha inválido");
    std::vector<unsigned char> sal(kTamanhoSal);
    // A new salt on each call: the same password hashed twice gives two different texts, so hashes
    // cannot be compared as strings.
    if (RAND_bytes(sal.data(), static_cast<int>(sal.size())) != 1) throw Error("não foi possível sortear o sal da senha");
    return std::string(kEsquema) + "$" + std::to_string(iteracoes) + "$" + Hex(sal) + "$" +
           Hex(Derive(senha, sal, iteracoes, kTamanhoHash));
}

bool SenhaConfere(std::string_view senha, std::string_view hash) {
    const std::vector<std::string_view> parts = Split(hash, '$');
    // Stored text in another form counts as a password that does not match, not as an error.
    if (parts.size() != 4 || parts[0] != kEsquema) return false;
    int iteracoes = 0;
    const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iteracoes);
    if (error != std::errc() || end != parts[1].data() + parts[1].size() || iteracoes < 1) return false;
    std::vector<unsigned char> sal;
    std::vector<unsigned char> esperado;
    if (!FromHex(parts[2], sal) || !FromHex(parts[3], esperado) || sal.empty() || esperado.empty()) return false;
    // Derives as many bytes as were stored, so the comparison below reads two buffers of equal
    // length.
    const std::vector<unsigned char> calculado = Derive(senha, sal, iteracoes, esperado.size());
    // Takes the same time wherever the first difference lies, so the time does not tell how much
    // matched.
    return CRYPTO_memcmp(calculado.data(), esperado.data(), esperado.size()) == 0;
}

namespace {

// The secret against the hash kept in `coluna` (a name from code) for the active user.
TResultadoLogin Confere(DbContext& db, int usuario, std::string_view segredo, const char* coluna) {
    Transaction read(db.Connection(), DbContext::ReadOptions());
    // A column name cannot be a bound parameter, so `coluna` goes into the SQL text itself and
    // must stay a constant of the code.
    const DbRows rows =
        read.Query(std::string("select ") + coluna + " from TUSUARIOS where BDCODUSU = ? and BDATIVO = 'TRUE'", {usuario});
    // The rows are already in memory, so the transaction ends before the hash, slow by design, is
    // calculated.
    read.Commit();
    // The query skips inactive users, so they get the same answer as a code that does not exist.
    if (rows.rows.empty()) return TResultadoLogin::UsuarioInexistente;
    const DbValue& hash = rows.rows[0][0];
    if (hash.IsNull() || hash.AsString().empty()) return TResultadoLogin::SemSenha;
    return SenhaConfere(segredo, hash.AsString()) ? TResultadoLogin::Aceito : TResultadoLogin::SenhaIncorreta;
}

// A key of 256 random bits needs no slow hash: nobody can try them all.
constexpr int kIteracoesChave = 1;
// In bytes; the key is handed out in hex, so it has 64 characters.
constexpr size_t kTamanhoChave = 32;

}  // namespace

TResultadoLogin ConfereLogin(DbContext& db, int usuario, std::string_view senha) {
    return Confere(db, usuario, senha, "BDSENHA");
}

TResultadoLogin ConfereChaveExecucao(DbContext& db, int usuario, std::string_view chave) {
    return Confere(db, usuario, chave, "BDCHAVEEXECUCAO");
}

// The key is returned in clear only here, since the table keeps just its hash. It overwrites the
// one before, which stops matching once this commits.
std::string NovaChaveExecucao(DbContext& db, int usuario) {
    std::vector<unsigned char> bytes(kTamanhoChave);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw Error("não foi possível sortear a chave de execução");
    const std::string chave = Hex(bytes);
    UnitOfWork write(db);
    // The hash is taken over the hex text, not the raw bytes, so ConfereChaveExecucao needs the
    // text exactly as returned, in lower case.
    if (write.Execute("update TUSUARIOS set BDCHAVEEXECUCAO = ? where BDCODUSU = ?", {HashSenha(chave, kIteracoesChave), usuario}) == 0)
        throw Error("O usuário " + std::to_string(usuario) + " não está cadastrado.");
    write.Commit();
    return chave;
}

// An unknown login, an inactive user, a missing password and a wrong one all give nullopt, so the
// caller cannot tell them apart. The login is matched without regard to case or surrounding
// blanks.
std::optional<TUsuario> UsuarioDaSenha(DbContext& db, std::string_view login, std::string_view senha) {
    Transaction read(db.Connection(), DbContext::ReadOptions());
    const DbRows rows = read.Query(
        "select BDCODUSU, BDNOMUSU, BDADMINISTRADOR from TUSUARIOS where upper(BDNOMUSU) = upper(?) and BDATIVO = 'TRUE'",
        {std::string(Trim(login))});
    read.Commit();
    if (rows.rows.empty()) return std::nullopt;
    const DbRow& row = rows.rows.front();
    if (ConfereLogin(db, row[0].AsInt32(), senha) != TResultadoLogin::Aceito) return std::nullopt;
    return TUsuario{row[0].AsInt32(), row[1].AsString(), row[2].AsString() == "TRUE"};
}

void ConfereSenhaNova(std::string_view senha) {
    if (Utf8Length(senha) < kTamanhoMinimoSenha)
        throw Error("A senha deve ter ao menos " + std::to_string(kTamanhoMinimoSenha) + " caracteres.");
}

void DefineSenhaUsuario(DbContext& db, int usuario, std::string_view senha, int iteracoes) {
    ConfereSenhaNova(senha);
    const std::string hash = HashSenha(senha, iteracoes);
    UnitOfWork write(db);
    // No row updated means no such code, and the throw leaves before Commit. BDATIVO is not looked
    // at, so an inactive user's password can be changed too.
    if (write.Execute("update TUSUARIOS set BDSENHA = ? where BDCODUSU = ?", {hash, usuario}) == 0)
        throw Error("O usuário " + std::to_string(usuario) + " não está cadastrado.");
    write.Commit();
}

void ConfereUsuarioNovo(int codigo, std::string_view nome) {
    if (codigo <= 0) throw Error("O código do usuário deve ser maior que zero.");
    (void)NomeUsuarioValido(nome);
}

void CadastraUsuario(DbContext& db, int codigo, std::string_view nome, bool administrador, std::string_view senha,
                     int iteracoes) {
    // Both checks come before the costly hash and before the unit of work opens, so bad input
    // never reaches the database.
    ConfereUsuarioNovo(codigo, nome);
    ConfereSenhaNova(senha);
    const std::string hash = HashSenha(senha, iteracoes);
    UnitOfWork write(db);
    try {
        write.Execute(
            "insert into TUSUARIOS (BDCODUSU, BDNOMUSU, BDADMINISTRADOR, BDATIVO, BDSENHA) values (?, ?, ?, 'TRUE', ?)",
            {codigo, NomeUsuarioValido(nome), std::string(administrador ? "TRUE" : "FALSE"), hash});
    } catch (const EDatabaseError& e) {
        // The insert itself reports a key already taken, with no select beforehand that another
        // session could outrun; other database errors go on unchanged.
        if (e.IsDuplicateKey()) throw Error("O usuário " + std::to_string(codigo) + " já está cadastrado.");
        throw;
    }
    write.Commit();
}

}  // namespace pm
