#pragma once

#include "EventoS1200.h"

#include <QString>

namespace zuzaz {

// The two events a worker's remuneration may go in: S-1200 (evtRemun) for the general
// regime, S-1202 (evtRmnRPPS) for the servant linked to a regime of his own (RPPS).
enum class EventoRemuneracao { S1200, S1202 };

// The event the worker's pay of the period goes in, by his eSocial category
// (FUNCIONARIOS.ES2200_152) and the social security regime of his link (ES2200_110, as his
// S-2200 declares it in tpRegPrev). Leiaute S-1.3, REGRA_COMPATIB_REGIME_PREV: S-1202 takes
// the categories 301 to 304, 306, 307, 309, 310, 312, 314, 401 and 410 in a regime of their
// own (tpRegPrev 2 or 4), the categories 308, 311 and 313 always, and 305 from August 2022
// (the 13th salary from 2022); every other worker goes in S-1200.
EventoRemuneracao eventoDaRemuneracao(const QString &categ, const QString &regPrev, const QString &mesAno);
EventoRemuneracao eventoDaRemuneracao(const TrabalhadorS1200 &trabalhador, const QString &mesAno);
// "S-1200" or "S-1202", as the send log names the event.
QString nomeEventoRemuneracao(EventoRemuneracao evento);

// What the servant lacks for the event ("CPF do funcionário não informado", the company's
// CNPJ or his CPF with wrong check digits, nothing paid, no category); empty when nothing.
QString faltaS1202(const EventoS1200 &evento);

// Writes "S1202.INI" (the event "[evtRmnRPPS]" in leiaute S-1.3): the identification and
// the worker's CPF as S-1200 writes them, then one statement "[dmDev001]" (ideDmDev the
// period, codCateg) of the public body's unit "[ideEstab001001]" (tpInsc 1, its CNPJ) with
// the servant's registration "[remunPerApur0010011]" and his items "[itensRemun0010011NNN]"
// (codRubr, ideTabRubr, qtdRubr and fatorRubr when above zero, vrRubr, indApurIR). No other
// links, tax allocation unit nor exposure degree: the layout has none for the regime.
void gravaS1202(ArquivoEvento &arq, const EventoS1200 &evento);

} // namespace zuzaz
