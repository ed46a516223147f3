/*
 * Reads JSON text into a tree of values and writes such a tree back as compact text. The reader
 * moves one shared position forward through the input, and each parsing method leaves it just
 * after what it consumed. Numbers and booleans are held as text, so a parsed number is written
 * back digit for digit. Strings are held unescaped and are escaped again only on output.
 */
#include "platform/core/TJsonOrdenado.h"

#include <cstdio>

#include "platform/core/EConvertError.h"

namespace pm {

namespace {

// Appends one code point as one to four UTF-8 bytes: the lead byte carries the top bits, each
// following byte six more. 0xE9 gives C3 A9, and 0x1F600 gives F0 9F 98 80. The caller has already
// joined surrogate pairs, so no surrogate arrives here.
void AppendUtf8(std::string& s, uint32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void DumpTexto(std::string& saida, const std::string& texto) {
    saida += '"';
    for (const char ch : texto) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
        // characters below; unsigned, they are copied unchanged as UTF-8.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': saida += "\\\""; break;
            case '\\': saida += "\\\\"; break;
            case '\n': saida += "\\n"; break;
            case '\r': saida += "\\r"; break;
            case '\t': saida += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    saida += buf;
                } else {
                    saida += ch;
                }
        }
    }
    saida += '"';
}

}  // namespace

// Recursive descent over the whole text; a depth limit keeps a hostile answer from exhausting the stack.
class LeitorJsonOrdenado {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit LeitorJsonOrdenado(std::string_view t) : t_(t) {}

    TJsonOrdenado Le() {
        TJsonOrdenado v = Valor(0);
        Espacos();
        if (p_ != t_.size()) Falha("texto depois do fim do JSON");
        return v;
    }

private:
    // The outermost value has depth 0 and depth 256 still passes, so 257 nested arrays are
    // accepted and one more fails.
    static constexpr int kProfundidadeMaxima = 256;

    [[noreturn]] void Falha(const char* oque) const {
        size_t linha = 1, coluna = 1;
        for (size_t i = 0; i < p_ && i < t_.size(); ++i) {
            if (t_[i] == '\n') {
                ++linha;
                coluna = 1;
            } else {
                ++coluna;
            }
        }
        throw EConvertError("JSON inválido na linha " + std::to_string(linha) + ", coluna " + std::to_string(coluna) + ": " +
                            oque);
    }
    void Espacos() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
    }
    // Moves the position only on a match, so alternatives can be tried in turn. Near the end
    // substr returns a shorter piece, which simply doesn't match.
    bool Literal(std::string_view w) {
        if (t_.substr(p_, w.size()) != w) return false;
        p_ += w.size();
        return true;
    }
    TJsonOrdenado Valor(int profundidade) {
        if (profundidade > kProfundidadeMaxima) Falha("aninhamento profundo demais");
        Espacos();
        if (p_ >= t_.size()) Falha("fim inesperado");
        const char c = t_[p_];
        if (c == '{') return Objeto(profundidade);
        if (c == '[') return Lista(profundidade);
        if (c == '"') return TJsonOrdenado::Texto(Texto());
        // What follows the word is not looked at here: in "truex" the x is left over and rejected
        // by the caller, which expects a separator, a closing bracket or the end.
        if (Literal("true")) return TJsonOrdenado::Booleano(true);
        if (Literal("false")) return TJsonOrdenado::Booleano(false);
        if (Literal("null")) return TJsonOrdenado();
        if (c == '-' || (c >= '0' && c <= '9')) return Numero();
        Falha("valor esperado");
    }
    TJsonOrdenado Numero() {
        const size_t inicio = p_;
        if (t_[p_] == '-') ++p_;
        // Demands at least one digit, which is what rejects "-", "1." and "1e".
        const auto digitos = [&] {
            const size_t d = p_;
            while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9') ++p_;
            if (p_ == d) Falha("número inválido");
        };
        digitos();
        if (p_ < t_.size() && t_[p_] == '.') {
            ++p_;
            digitos();
        }
        if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
            ++p_;
            if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
            digitos();
        }
        TJsonOrdenado v(TJsonOrdenado::Tipo::Numero);
        // The source slice is stored without conversion, so "1.50" keeps its final zero and long
        // numbers lose no precision.
        v.texto_ = std::string(t_.substr(inicio, p_ - inicio));
        return v;
    }
    uint32_t Hex4() {
        // One bounds check covers all four reads below.
        if (p_ + 4 > t_.size()) Falha("escape \\u incompleto");
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = t_[p_++];
            // Each digit shifts the earlier ones up four bits: "00e9" ends as 0xE9, 233.
            v <<= 4;
            if (h >= '0' && h <= '9') v |= static_cast<uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f') v |= static_cast<uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') v |= static_cast<uint32_t>(h - 'A' + 10);
            else Falha("escape \\u inválido");
        }
        return v;
    }
    // Must be entered with the position on the opening quote, which is skipped without a check.
    // Returns the unescaped content and leaves the position after the closing quote.
    std::string Texto() {
        ++p_;  // the opening quote
        std::string s;
        while (true) {
            if (p_ >= t_.size()) Falha("texto sem aspas de fechamento");
            const char c = t_[p_++];
            if (c == '"') return s;
            if (static_cast<unsigned char>(c) < 0x20) Falha("caractere de controle num texto");
            if (c != '\\') {
                s += c;
                continue;
            }
            if (p_ >= t_.size()) Falha("escape incompleto");
            switch (const char e = t_[p_++]) {
                case '"': s += '"'; break;
                case '\\': s += '\\'; break;
                case '/': s += '/'; break;
                case 'b': s += '\b'; break;
                case 'f': s += '\f'; break;
                case 'n': s += '\n'; break;
                case 'r': s += '\r'; break;
                case 't': s += '\t'; break;
                case 'u': {
                    uint32_t c1 = Hex4();
                    if (c1 >= 0xD800 && c1 <= 0xDBFF) {
                        if (!Literal("\\u")) Falha("par substituto incompleto");
                        const uint32_t c2 = Hex4();
                        if (c2 < 0xDC00 || c2 > 0xDFFF) Falha("par substituto inválido");
                        c1 = 0x10000 + ((c1 - 0xD800) << 10) + (c2 - 0xDC00);
                    } else if (c1 >= 0xDC00 && c1 <= 0xDFFF) {
                        Falha("par substituto inválido");
                    }
                    AppendUtf8(s, c1);
                    break;
                }
                default: (void)e; Falha("escape inválido");
            }
        }
    }
    TJsonOrdenado Lista(int profundidade) {
        ++p_;
        TJsonOrdenado v = TJsonOrdenado::Lista();
        Espacos();
        // The empty array is settled before the loop, because past this point a value is required.
        // That also makes "[1,]" fail: after the comma, Valor meets the bracket.
        if (p_ < t_.size() && t_[p_] == ']') {
            ++p_;
            return v;
        }
        while (true) {
            v.Add(Valor(profundidade + 1));
            Espacos();
            if (p_ < t_.size() && t_[p_] == ',') {
                ++p_;
                continue;
            }
            if (p_ < t_.size() && t_[p_] == ']') {
                ++p_;
                return v;
            }
            Falha("',' ou ']' esperado");
        }
    }
    TJsonOrdenado Objeto(int profundidade) {
        ++p_;
        TJsonOrdenado v = TJsonOrdenado::Objeto();
        Espacos();
        if (p_ < t_.size() && t_[p_] == '}') {
            ++p_;
            return v;
        }
        while (true) {
            Espacos();
            // This test guards Texto, which would skip whatever character stands here. It also
            // rejects a comma just before the closing brace.
            if (p_ >= t_.size() || t_[p_] != '"') Falha("nome de membro esperado");
            std::string nome = Texto();
            Espacos();
            if (p_ >= t_.size() || t_[p_] != ':') Falha("':' esperado");
            ++p_;
            v.Add(std::move(nome), Valor(profundidade + 1));
            Espacos();
            if (p_ < t_.size() && t_[p_] == ',') {
                ++p_;
                continue;
            }
            if (p_ < t_.size() && t_[p_] == '}') {
                ++p_;
                return v;
            }
            Falha("',' ou '}' esperado");
        }
    }

    std::string_view t_;
    // Next unread byte; it never passes t_.size(), which Literal relies on, since substr throws
    // beyond the end.
    size_t p_ = 0;
};

TJsonOrdenado TJsonOrdenado::Texto(std::string texto) {
    TJsonOrdenado v(Tipo::Texto);
    v.texto_ = std::move(texto);
    return v;
}

TJsonOrdenado TJsonOrdenado::Booleano(bool valor) {
    TJsonOrdenado v(Tipo::Booleano);
    // AsBoolean compares with exactly this text, and DumpTo writes it as it is.
    v.texto_ = valor ? "true" : "false";
    return v;
}

TJsonOrdenado TJsonOrdenado::Numero(int64_t valor) {
    TJsonOrdenado v(Tipo::Numero);
    v.texto_ = std::to_string(valor);
    return v;
}

TJsonOrdenado TJsonOrdenado::Parse(std::string_view texto) { return LeitorJsonOrdenado(texto).Le(); }

// Returns the object itself so calls can be chained. Appending may move the members, so pointers
// obtained earlier from Get must not be used afterwards.
TJsonOrdenado& TJsonOrdenado::Add(std::string nome, TJsonOrdenado valor) {
    if (tipo_ != Tipo::Objeto) throw EConvertError("JSON: membro \"" + nome + "\" acrescentado a um valor que não é objeto");
    membros_.emplace_back(std::move(nome), std::move(valor));
    return *this;
}

TJsonOrdenado& TJsonOrdenado::Add(TJsonOrdenado valor) {
    if (tipo_ != Tipo::Lista) throw EConvertError("JSON: elemento acrescentado a um valor que não é lista");
    elementos_.push_back(std::move(valor));
    return *this;
}

// Linear search in insertion order, so the first of several equal names wins. Values that aren't
// objects have no members and fall through to nullptr.
const TJsonOrdenado* TJsonOrdenado::Get(std::string_view nome) const {
    for (const auto& [n, v] : membros_) {
        if (n == nome) return &v;
    }
    return nullptr;
}

std::string TJsonOrdenado::AsText() const {
    return tipo_ == Tipo::Texto || tipo_ == Tipo::Numero || tipo_ == Tipo::Booleano ? texto_ : std::string();
}

// A missing member, a null, an array, an object and an empty string all give the same empty
// result; use Get to tell them apart.
std::string TJsonOrdenado::Text(std::string_view nome) const {
    const TJsonOrdenado* v = Get(nome);
    return v != nullptr ? v->AsText() : std::string();
}

std::string TJsonOrdenado::Dump() const {
    std::string s;
    DumpTo(s);
    return s;
}

// Appends to one string shared by the whole recursion, so nested values need no temporary strings.
void TJsonOrdenado::DumpTo(std::string& saida) const {
    switch (tipo_) {
        case Tipo::Nulo: saida += "null"; break;
        case Tipo::Booleano:
        case Tipo::Numero: saida += texto_; break;
        case Tipo::Texto: DumpTexto(saida, texto_); break;
        case Tipo::Lista:
            saida += '[';
            for (size_t i = 0; i < elementos_.size(); ++i) {
                // The comma goes before each element but the first, so none trails.
                if (i > 0) saida += ',';
                elementos_[i].DumpTo(saida);
            }
            saida += ']';
            break;
        case Tipo::Objeto:
            saida += '{';
            for (size_t i = 0; i < membros_.size(); ++i) {
                if (i > 0) saida += ',';
                // Names are escaped like string values, so a quote inside a name can't end it
                // early.
                DumpTexto(saida, membros_[i].first);
                saida += ':';
                membros_[i].second.DumpTo(saida);
            }
            saida += '}';
            break;
    }
}

}  // namespace pm
