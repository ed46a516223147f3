#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/veklink/IUserRights.h"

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
// The active user whose name is `login` (without regard to case and the blanks around it) when
// `senha` is his password; nullopt otherwise, whichever part was wrong (a confirmation tells
// neither which login exists nor which part failed).
std::optional<TUsuario> UsuarioDaSenha(DbContext& db, std::string_view login, std::string_view senha);

// The run key of a user, for the unattended runs that cannot type his password (a scheduler's):
// random, shown only once (written to its file by the caller), kept as a hash like the password.
// A new key replaces the earlier one. Error when the user does not exist.
std::string NovaChaveExecucao(DbContext& db, int usuario);
// Whether the active user `usuario` is proved by the run key `chave` (SemSenha: he has none).
TResultadoLogin ConfereChaveExecucao(DbContext& db, int usuario, std::string_view chave);

// Error with the reason for a password shorter than kTamanhoMinimoSenha characters (Unicode
// characters of its UTF-8 text, not bytes).
void ConfereSenhaNova(std::string_view senha);
// Defines (or replaces) the password of a stored user; Error with the reason for a user that does
// not exist or a password refused by ConfereSenhaNova.
void DefineSenhaUsuario(DbContext& db, int usuario, std::string_view senha, int iteracoes = kIteracoesSenha);

// The checks of a new user that need no database (code, NomeUsuarioValido), for a caller to make
// before asking for the password.
void ConfereUsuarioNovo(int codigo, std::string_view nome);
// A new active user with its password. The slow hash comes first, then the user and the hash are
// written in one statement: a refused password or a run cut short leaves no user, never one
// without a password. Error when the code is taken or the user or the password is refused.
void CadastraUsuario(DbContext& db, int codigo, std::string_view nome, bool administrador, std::string_view senha,
                     int iteracoes = kIteracoesSenha);

}  // namespace pm
