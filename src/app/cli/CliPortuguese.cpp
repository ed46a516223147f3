#include "app/cli/CliPortuguese.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <utility>
#include <string_view>
#include <vector>

namespace pm::cli {

namespace {

constexpr std::string_view kProgram = "paymodule";

// The labels the help prints around the options and subcommands.
constexpr std::pair<const char*, const char*> kLabels[] = {
    {"Usage", "Uso"},         {"OPTIONS", "OPÇÕES"},     {"SUBCOMMAND", "SUBCOMANDO"},
    {"SUBCOMMANDS", "SUBCOMANDOS"}, {"Positionals", "Argumentos"}, {"REQUIRED", "OBRIGATÓRIO"},
    {"Needs", "Exige"},       {"Excludes", "Exclui"},    {"Env", "Variável"},
    {"INT", "NÚMERO"},        {"UINT", "NÚMERO"},        {"FLOAT", "NÚMERO"},
    {"TEXT", "TEXTO"},
};

// Pads the left column by what a terminal shows, not by bytes: "NÚMERO" takes six columns.
class TPortugueseFormatter : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* option, bool positional) const override {
        const std::string left = "  " + make_option_name(option, positional) + make_option_opts(option);
        const std::string description = make_option_desc(option);
        const size_t width = get_column_width();
        const size_t shown = Columns(left);
        std::string line = left;
        if (!description.empty()) {
            line += shown >= width ? "\n" + std::string(width, ' ') : std::string(width - shown, ' ');
            for (const char c : description) line += c == '\n' ? "\n" + std::string(width, ' ') : std::string(1, c);
        }
        return line + "\n";
    }

    // Options keep CLI11's group, "Options": subcommands add their help flag to it before they
    // take the program's option defaults.
    std::string make_group(std::string group, bool positional, std::vector<const CLI::Option*> options) const override {
        return CLI::Formatter::make_group(group == "Options" ? "Opções" : group, positional, std::move(options));
    }

private:
    static size_t Columns(const std::string& text) {
        return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    }
};

// The subcommand the person reached: the failure is about it and so is the help to read.
const CLI::App& Reached(const CLI::App& app) {
    const CLI::App* reached = &app;
    for (std::vector<CLI::App*> parsed = reached->get_subcommands(); !parsed.empty(); parsed = reached->get_subcommands())
        reached = parsed.front();
    return *reached;
}

std::string CommandLine(const CLI::App& app) {
    std::string line;
    for (const CLI::App* at = &app; at != nullptr; at = at->get_parent()) line = at->get_name() + (line.empty() ? "" : " ") + line;
    return line;
}

// CLI11's message "<head><subject><tail>" gives the subject back; empty when it is another message.
std::string Between(std::string_view message, std::string_view head, std::string_view tail) {
    if (!message.starts_with(head) || !message.ends_with(tail) || message.size() < head.size() + tail.size()) return {};
    return std::string(message.substr(head.size(), message.size() - head.size() - tail.size()));
}

const CLI::Option* OptionNamed(const CLI::App& app, const std::string& name) {
    for (const CLI::App* at = &app; at != nullptr; at = at->get_parent())
        if (const CLI::Option* option = at->get_option_no_throw(name)) return option;
    return nullptr;
}

// "--employees" or "code (Código do usuário)": a positional is known by its description.
std::string Named(const CLI::App& app, const std::string& name) {
    const CLI::Option* option = OptionNamed(app, name);
    if (option == nullptr || !option->get_positional() || option->get_description().empty()) return name;
    return name + " (" + option->get_description() + ")";
}

std::string NotANumber(const CLI::App& app, const std::string& name, const std::string& value) {
    const CLI::Option* option = OptionNamed(app, name);
    const std::string type = option != nullptr ? option->get_type_name() : std::string();
    const bool number = type == "INT" || type == "UINT" || type == "FLOAT";
    return "Valor inválido para " + Named(app, name) + ": \"" + value + "\" " +
           (number ? "não é um número." : "não é um valor aceito.");
}

// An unknown option is what the person got wrong; the values after it only follow it. CLI11
// lists the arguments last typed first.
std::string Unexpected(const std::string& arguments) {
    std::vector<std::string> words = CLI::detail::split(arguments, ' ');
    std::reverse(words.begin(), words.end());
    std::string options;
    size_t count = 0;
    for (const std::string& word : words) {
        if (!word.starts_with("-")) continue;
        options += (options.empty() ? "" : ", ") + word;
        ++count;
    }
    if (count > 0) return std::string(count > 1 ? "Opções desconhecidas: " : "Opção desconhecida: ") + options + ".";
    return std::string(words.size() > 1 ? "Argumentos não esperados: " : "Argumento não esperado: ") +
           CLI::detail::join(words, " ") + ".";
}

// By the class: CLI11 names some errors after the subcommand that raised them.
template <class Kind>
bool Is(const CLI::Error& error) {
    return dynamic_cast<const Kind*>(&error) != nullptr;
}

std::string Translated(const CLI::App& app, const CLI::Error& error) {
    const std::string message = error.what();
    if (Is<CLI::RequiredError>(error)) {
        if (message == "A subcommand is required" || message.starts_with("Requires at least")) {
            std::string names;
            for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
                names += (names.empty() ? "" : ", ") + sub->get_name();
            return "Informe um subcomando: " + names + ".";
        }
        if (std::string name = Between(message, "", " is required"); !name.empty()) return "Falta informar " + Named(app, name) + ".";
        return "Faltam opções obrigatórias (" + message + ").";
    }
    if (Is<CLI::ExtrasError>(error)) {
        for (const char* head : {"The following argument was not expected: ", "The following arguments were not expected: "})
            if (std::string arguments = Between(message, head, ""); !arguments.empty()) return Unexpected(arguments);
    }
    if (Is<CLI::ConversionError>(error)) {
        if (std::string subject = Between(message, "Could not convert: ", ""); !subject.empty()) {
            const size_t equals = subject.find(" = ");
            if (equals != std::string::npos) return NotANumber(app, subject.substr(0, equals), subject.substr(equals + 3));
        }
        if (std::string name = Between(message, "", ": too many inputs for a flag"); !name.empty())
            return "A opção " + name + " não aceita valor.";
        if (std::string name = Between(message, "", ": Should be true/false or a number"); !name.empty())
            return "Valor inválido para " + name + ": use true, false ou um número.";
    }
    if (Is<CLI::ExcludesError>(error)) {
        const size_t at = message.find(" excludes ");
        if (at != std::string::npos) return message.substr(0, at) + " não pode ser usado com " + message.substr(at + 10) + ".";
    }
    if (Is<CLI::RequiresError>(error)) {
        const size_t at = message.find(" requires ");
        if (at != std::string::npos) return message.substr(0, at) + " exige " + message.substr(at + 10) + ".";
    }
    if (Is<CLI::ArgumentMismatch>(error)) {
        const bool tooMany = message.find("At Most") != std::string::npos;
        std::string name = message.substr(0, message.find(':'));
        if (const size_t to = message.find(" arguments to "); message.starts_with("Expected ") && to != std::string::npos)
            name = message.substr(to + 14, message.find(", got") - to - 14);
        return (tooMany ? "Valores demais para " : "Falta o valor de ") + Named(app, name) + ".";
    }
    if (Is<CLI::ValidationError>(error)) return "Valor inválido: " + message + ".";
    return "Linha de comando inválida: " + message + ".";
}

}  // namespace

void UsePortuguese(CLI::App& app) {
    app.name(std::string(kProgram));
    app.group("Subcomandos");
    app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    auto formatter = std::make_shared<TPortugueseFormatter>();
    for (const auto& [key, text] : kLabels) formatter->label(key, text);
    app.formatter(formatter);
    app.failure_message([](const CLI::App* top, const CLI::Error& error) { return FailureMessage(*top, error); });
}

std::string FailureMessage(const CLI::App& app, const CLI::Error& error) {
    const CLI::App& reached = Reached(app);
    return std::string(kProgram) + ": " + Translated(reached, error) + "\nVeja " + CommandLine(reached) + " --help.\n";
}

}  // namespace pm::cli
