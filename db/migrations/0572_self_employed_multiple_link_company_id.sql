-- The company of each stored self-employed multiple-link entry becomes its identifier BDIDEMP too
-- (0: every company), and the IRRF withheld, new, starts at zero.
UPDATE KPXF_BASE_TTERC_MVINC SET BDIDEMP = COALESCE(BDCODEMP, 0), BDVALORIRRFNTER = COALESCE(BDVALORIRRFNTER, 0);
