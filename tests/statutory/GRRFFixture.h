#pragma once

#include "statutory/ArquivoGRRF.h"

#include <QFile>

namespace zuzaz::test {

inline Currency reais(const char *v)
{
    return *Currency::parseBrazilian(QString::fromLatin1(v));
}

inline EmpresaGRRF empresaGRRF()
{
    EmpresaGRRF e;
    e.tipoInscricao = 1;
    e.cnpj = QStringLiteral("13.927.581/0001-53");
    e.razaoSocial = QStringLiteral("CONFECÇÕES SÃO JOÃO LTDA");
    e.responsavel = QStringLiteral("MÁRCIA REGINA");
    e.endereco = QStringLiteral("AVENIDA GETÚLIO VARGAS");
    e.numero = QStringLiteral("1200");
    e.bairro = QStringLiteral("CENTRO");
    e.cep = QStringLiteral("44990-000");
    e.cidade = QStringLiteral("FEIRA DE SANTANA");
    e.uf = QStringLiteral("BA");
    e.fone = QStringLiteral("(75)3333-1000");
    e.email = QStringLiteral("rh@confeccoes.com.br");
    e.atividade = QStringLiteral("1412-6/01");
    e.simples = 1;
    e.fpas = QStringLiteral("515");
    return e;
}

// Dismissal without cause, notice indemnified: the notice items summed.
inline RescindidoGRRF semJustaCausa()
{
    RescindidoGRRF t;
    t.codigo = 12;
    t.nome = QStringLiteral("JOSÉ CARLOS AMÂNCIO");
    t.pis = QStringLiteral("12073456180");
    t.cpf = QStringLiteral("318.476.205-07");
    t.admissao = QDate(2021, 3, 1);
    t.categoria = QStringLiteral("01");
    t.ctps = QStringLiteral("12345");
    t.serie = QStringLiteral("001");
    t.ufCtps = QStringLiteral("BA");
    t.sexo = 0;
    t.grau = QStringLiteral("7");
    t.nascimento = QDate(1985, 7, 14);
    t.jornada = 220;
    t.dataFgts = QDate(2021, 3, 1);
    t.cbo = QStringLiteral("763215");
    t.endereco = QStringLiteral("RUA DAS ACÁCIAS");
    t.numero = QStringLiteral("45");
    t.complemento = QStringLiteral("CASA 2");
    t.cep = QStringLiteral("44001-120");
    t.uf = QStringLiteral("BA");
    t.fone = QStringLiteral("(75)3221-4455");
    t.mae = QStringLiteral("MARIA DAS GRAÇAS AMÂNCIO");
    t.horasSemanais = 44;
    t.saida = QDate(2026, 11, 30);
    t.aviso = QDate(2026, 11, 30);
    t.dataGrrf = QDate(2026, 11, 30);
    t.remAnterior = reais("2.450,00");
    t.remPenultimo = reais("2.450,00");
    t.remAtual = reais("2.612,35");
    t.mesesTrabalhados = 36;
    t.saldoRescisao = reais("18.740,12");
    t.movimento = QStringLiteral("I1");
    t.saque = QStringLiteral("01");
    t.avisoIndenizado = reais("2.940,00");
    return t;
}

// Notice worked, alimony by value and by percentage, a collective agreement.
inline RescindidoGRRF avisoTrabalhado()
{
    RescindidoGRRF t = semJustaCausa();
    t.codigo = 7;
    t.nome = QStringLiteral("  ANA PAULA SOUZA");
    t.pis = QStringLiteral("10987654320");
    t.cpf = QStringLiteral("58173402671");
    t.sexo = 1;
    t.admissao = QDate(2019, 8, 12);
    t.dataFgts = QDate(2019, 8, 12);
    t.jornada = 180;
    t.horasSemanais = 36;
    t.cbo = QStringLiteral("411010");
    t.aviso = QDate(2026, 10, 31);
    t.homologacao = QDate(2026, 10, 1);
    t.dissidio = reais("312,40");
    t.percentualPensao = reais("8,00");
    t.valorPensao = reais("410,00");
    t.avisoIndenizado.reset();
    return t;
}

inline DadosGRRF dadosGRRF()
{
    DadosGRRF d;
    d.empresa = empresaGRRF();
    d.recolhimento = QDate(2026, 12, 7);
    d.trabalhadores = {semJustaCausa(), avisoTrabalhado()};
    return d;
}

inline QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace zuzaz::test
