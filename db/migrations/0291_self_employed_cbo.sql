-- The occupation (CBO) of the contributor's link: his remuneration declares it while no start of
-- the contributor was accepted.
ALTER TABLE KPX_BASE_TTERC_VINC ADD BDCBO VARCHAR(6);
