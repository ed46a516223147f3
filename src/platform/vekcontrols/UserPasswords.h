#pragma once
#include <string>
#include <string_view>

namespace pm {

class DbContext;

// Passwords of the installation's users: never stored, shown or logged; the table keeps a salted
// PBKDF2-HMAC-SHA256 hash of each.
constexpr int kIteracoesSenha = 600'000;
constexpr size_t kTamanhoMinimoSenha = 8;

std::string HashSenha(std::string_view senha, int iteracoes = kIteracoesSenha);
// False for another password and for a hash that is not one of ours.
bool SenhaConfere(std::string_view senha, std::string_view hash);

enum class TResultadoLogin { Aceito, UsuarioInexistente, SemSenha, SenhaIncorreta };
// Whether the active user `usuario` may log in with `senha`.
TResultadoLogin ConfereLogin(DbContext& db, int usuario, std::string_view senha);

// Defines (or replaces) the password of a stored user; Error with the reason for a user that does
// not exist or a password shorter than kTamanhoMinimoSenha.
void DefineSenhaUsuario(DbContext& db, int usuario, std::string_view senha, int iteracoes = kIteracoesSenha);
// A new active user; Error when the code is taken.
void CadastraUsuario(DbContext& db, int codigo, std::string_view nome, bool administrador);

}  // namespace pm
