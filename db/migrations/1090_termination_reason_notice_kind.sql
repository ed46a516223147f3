-- The kind of notice a termination reason proposes (0 indemnified, 1 worked, 2 deducted,
-- 3 dispensed, 4 without date); null: what the reason's eSocial rules give.
ALTER TABLE KPX_BASE_TPREPRESC ADD BDAVPREPRES INTEGER;
