// replaced by the terminal backend
