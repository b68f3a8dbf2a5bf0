#pragma once

#include "platform/textfile/TextFile.h"

#include <QString>

namespace zuzaz {

// One eSocial event file ("S1010.INI") handed to the monitor: INI-style text in the
// Windows code page with CR LF line ends, section lines in square brackets, "key=value"
// lines with the value as stored (unquoted, an empty value leaves "key="), and
// separator lines holding one blank. The file is written in full on fecha(), or not at
// all, readable by its owner alone (it carries pay data).
//
// Every value goes through chave(): a line break, TAB or other control character typed
// into a memo becomes a blank, so a value can never start a line (a section or key) of
// its own; a character the Windows code page cannot hold (a code point 0x80-0x9F
// included: Windows-1252 gives those bytes other characters or none) or a value longer than
// MaximoValorEvento refuses the whole file, and erro() names the key ("O campo observacao
// contém ...").
// The longest value of the layout (eSocial S-1.3 XSDs: xs:maxLength at most 999).
inline constexpr int MaximoValorEvento = 999;

class ArquivoEvento {
public:
    ArquivoEvento();

    // Creates the file anew in the folder (the name as nomeArquivoEvento gives it).
    bool abre(const QString &pasta, const QString &evento);
    bool abreCaminho(const QString &arquivo);
    QString arquivo() const { return m_arquivo; }
    bool aberto() const { return m_aberto; }

    void secao(const QString &nome);  // "[nome]"
    void chave(const QString &nome, const QString &valor);
    void separador();                 // " "
    void linhaVazia();                // ""
    void linha(const QString &texto);

    // Writes the file out; false on failure. The event file of an earlier send is deleted
    // when the file is opened, so a failed or cancelled writer leaves no event file.
    bool fecha();
    void cancela();
    QString erro() const;

private:
    TextFileWriter m_writer;
    QString m_texto;      // the lines so far, each with its CR LF: written out by fecha()
    QString m_erroTexto;  // the first value refused
    QString m_arquivo;
    bool m_aberto = false;
};

// verProc of every event: the version of this program, the emitter ("Zuzaz 1.0.0.0";
// leiaute S-1.3, ideEvento/verProc: "a versão do aplicativo emissor do evento"), never the
// layout version picked on the screen.
QString versaoEmissor();

// The lines every table event starts with, in order: the event section, "Sequencial=0",
// "ModoLancamento=" + mode, " ", "[ideEvento]", "tpAmb=1", "procEmi=1", "verProc=" +
// versaoEmissor(), " ", "[ideEmpregador]", "tpInsc=1", "nrInsc=" + the company's CNPJ as stored,
// " ". The environment and the inscription type are always 1. The employer event has no
// separator after "nrInsc=" (`separadorFinal` false).
void gravaCabecalhoEvento(ArquivoEvento &arq, const QString &secao, const QString &modoLancamento,
                          const QString &cnpj, bool separadorFinal = true);

} // namespace zuzaz
