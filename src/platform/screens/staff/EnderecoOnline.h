#pragma once
#include <functional>
#include <optional>
#include <string>

namespace pm {

class TComboBox;
class TEdit;
class TForm;

// An address an online lookup answered, ready to be written into a register's edits.
struct TEnderecoOnline {
    std::string tipoLogradouro, logradouro, complemento, bairro, cep;
    int municipioIbge = 0;
    std::string municipio, uf;
};

// The registered city of the address (by its official code), with its name and state; none when
// the address names no city that is registered.
struct TCidadeOnline {
    int codigo = 0;
    std::string nome, uf;
};
std::optional<TCidadeOnline> CidadeDoEndereco(TForm& form, const TEnderecoOnline& endereco);

// Writes a text the lookup answered into an edit, cut to what the edit holds. Null edits are skipped.
void PreencheTexto(TEdit* edit, const std::string& texto);
// The street type: the combo's item of that name (ignoring case and accents), else the text.
void PreencheTipoLogradouro(TComboBox* combo, const std::string& tipo);
// The sentence that tells the person the city must be chosen by hand.
std::string AvisoCidadeNaoCadastrada(const TEnderecoOnline& endereco);
// Runs a lookup; when it fails (an error answer, an answer not valid, a server not reached or
// not trusted) the person is told `falha` and why, and false comes back.
bool ExecutaConsulta(TForm& form, const char* falha, const std::function<void()>& consulta);
// The setting of a lookup's address; empty when the installation has not set it.
std::string EnderecoDoServico(TForm& form, const char* setting);

}  // namespace pm
