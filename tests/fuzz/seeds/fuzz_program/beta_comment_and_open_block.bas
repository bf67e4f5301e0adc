csub beta ( x ) ' Call Format for CSUB is old
	END	CSUB
CSUB alpha
