-- The demo company's item "514", the rest days lost with absences, by the rule every
-- database gets (TABREMDESC_REPOUSO_FALTAS, db/main 2173).
EXECUTE PROCEDURE TABREMDESC_REPOUSO_FALTAS;
