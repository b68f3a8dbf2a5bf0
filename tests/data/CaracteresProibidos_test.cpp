// Control characters and a layout's separator never reach a file: the shared check,
// and the fixed-width record that refuses a field holding one, naming the field.
#include "data/RegistroFixo.h"
#include "platform/textfile/CaracteresProibidos.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

TEST(CaracteresProibidos, EveryControlCharacterAndTheSeparatorsGivenAreFound)
{
    for (char16_t c = 0; c < 0x20; ++c)
        EXPECT_EQ(posicaoCaractereProibido(QStringLiteral("AB") + QChar(c)), 2) << int(c);
    EXPECT_EQ(posicaoCaractereProibido(QStringLiteral("AB\x7F")), 2);
    EXPECT_EQ(posicaoCaractereProibido(QStringLiteral("JOSÉ D'ÁVILA - Nº 10 / Ç")), -1);
    EXPECT_EQ(posicaoCaractereProibido(QStringLiteral("A|B")), -1);  // "|" only where it separates
    EXPECT_EQ(posicaoCaractereProibido(QStringLiteral("A|B"), SeparadoresDigitacao), 1);

    EXPECT_EQ(TextoCaractereProibido(QStringLiteral("Nome"), QStringLiteral("ANA\tMARIA")),
              QStringLiteral("Nome contém um caractere que não pode ir para os arquivos (TAB, na posição 4): corrija "
                             "o texto."));
    EXPECT_EQ(nomeCaractereProibido(QChar(0x0D)), QStringLiteral("quebra de linha"));
    EXPECT_EQ(nomeCaractereProibido(QChar(0x0A)), QStringLiteral("quebra de linha"));
    EXPECT_EQ(nomeCaractereProibido(QChar(0x07)), QStringLiteral("código 7"));
    EXPECT_EQ(nomeCaractereProibido(QChar('|')), QStringLiteral("\"|\""));
    EXPECT_TRUE(TextoCaractereProibido(QStringLiteral("Nome"), QStringLiteral("ANA MARIA")).isEmpty());
}

TEST(RegistroFixo, ATextFieldWithAControlCharacterIsRefusedByName)
{
    const struct {
        FormaCampo forma;
        QString valor;
        QString falha;
    } casos[] = {
        {FormaCampo::Texto, QStringLiteral("RUA A\r\nCASA 2"),
         QStringLiteral("Endereço contém um caractere que não pode ir para os arquivos (quebra de linha, na posição "
                        "6): corrija o texto.")},
        {FormaCampo::TextoDireita, QStringLiteral("A\tB"),
         QStringLiteral("Endereço contém um caractere que não pode ir para os arquivos (TAB, na posição 9): corrija "
                        "o texto.")},
        {FormaCampo::Fixo, QStringLiteral("ABCDEFG\x01IJ"),
         QStringLiteral("Endereço contém um caractere que não pode ir para os arquivos (código 1, na posição 8): "
                        "corrija o texto.")},
        // blanks and line breaks around a text are trimmed away: nothing reaches the file
        {FormaCampo::Texto, QStringLiteral("\tRUA A\r\n"), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        const std::vector<CampoFixo> campos{{QStringLiteral("Tipo"), 1, 2, FormaCampo::Fixo, QStringLiteral("10")},
                                            {QStringLiteral("Endereço"), 3, 12, c.forma, c.valor}};
        QString falha;
        const QString registro = montaRegistro(campos, 12, &falha);
        EXPECT_EQ(falha, c.falha);
        EXPECT_EQ(registro.isEmpty(), !c.falha.isEmpty());
        if (c.falha.isEmpty()) {
            EXPECT_EQ(registro, QStringLiteral("10RUA A     "));
        }
    }
}

} // namespace
